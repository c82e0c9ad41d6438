#include "imaging/ExifReader.h"

#include <exiv2/exiv2.hpp>

#include <QFileInfo>

#include <mutex>

namespace {

void EnsureExiv2Set()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true);  // HEIC, HEIF and AVIF: off unless asked for
    });
}

}  // namespace

int ReadExifOrientation(const QByteArray& data)
{
    EnsureExiv2Set();
    try {
        Exiv2::Image::AutoPtr image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data.constData()), static_cast<long>(data.size()));
        if (!image.get())
            return 0;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        const long value = it == exif.end() ? 0 : it->toLong();
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<ExifEntry> ReadExifEntries(const QString& path)
{
    EnsureExiv2Set();
    std::vector<ExifEntry> entries;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return entries;
    try {
        // An absolute path can never be taken for one of exiv2's other sources ("-" for standard
        // input, "http://", "data:").
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.absoluteFilePath().toStdString(), false);
        if (!image.get())
            return entries;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        entries.reserve(exif.count());
        for (const Exiv2::Exifdatum& datum : exif)
            entries.push_back({QString::fromStdString(datum.tagName()), QString::fromStdString(datum.print(&exif))});
    } catch (const std::exception&) {
        // Unknown formats and damaged metadata throw; the file simply has no EXIF to show.
        entries.clear();
    }
    return entries;
}
