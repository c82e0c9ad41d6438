// Everything ImageMagick's coders read: the sniffer names the coder, never the file's content.
// A JPEG shown reduced is decoded by libjpeg at a DCT scale instead, the one place that scales
// JPEGs on decoding (JpegCodec.h).
#include "imaging/JpegCodec.h"
#include "imaging/MagickCodec.h"
#include "imaging/Orientation.h"
#include "imaging/SourceLoader.h"

namespace {

// The JPEG at the smallest DCT scale that covers `atLeast`; nullopt when that is the full size
// or the file is not plain grey or colour, which ImageMagick then decodes in full.
std::optional<DecodedPage> ReadJpegReduced(const QByteArray& data, QSize atLeast)
{
    try {
        JpegReader reader(BytesOf(data));
        const QSize stored = reader.StoredSize();
        // A photo stored on its side is turned after decoding, so the reduced picture must cover
        // the wanted size turned the same way.
        const QSize wanted = TurnedSize(atLeast, JpegExifOrientation(BytesOf(data)));
        const int eighths = JpegReader::EighthsCovering(stored, wanted);
        if (!reader.PlainColour() || eighths == 8)
            return std::nullopt;
        const JpegMetadata metadata = reader.Metadata();  // while the headers are still held
        reader.Start(eighths);
        Picture8 picture{reader.Width(), reader.Height(), reader.Channels(), {}};
        picture.samples.resize(picture.RowBytes() * static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(reader.NextRow(), picture.RowBytes(), picture.Row(y));
        DecodedPage page;
        page.image.read(static_cast<size_t>(picture.width), static_cast<size_t>(picture.height),
                        picture.channels == 1 ? "I" : "RGB", Magick::CharPixel, picture.samples.data());
        if (!metadata.exif.empty())  // for turning it upright
            page.image.profile("EXIF", Magick::Blob(metadata.exif.data(), metadata.exif.size()));
        if (!metadata.icc.empty())
            page.image.profile("ICC", Magick::Blob(metadata.icc.data(), metadata.icc.size()));
        page.damage = QString::fromStdString(reader.Warning());
        page.pageSize = stored;
        return page;
    } catch (const JpegError&) {
        return std::nullopt;  // ImageMagick says what is wrong
    }
}

std::optional<DecodedPage> LoadMagick(const SourceRequest& request, QString& error)
{
    if (!request.atLeast.isEmpty() && request.coder == "JPEG" && request.page == 1) {
        EnsureMagickStarted();
        if (std::optional<DecodedPage> reduced = ReadJpegReduced(request.data, request.atLeast))
            return reduced;
    }
    DecodedPage page;
    std::optional<Magick::Image> image =
        ReadMagickFrame(request.data, request.coder, request.page - 1, &error, &page.damage);
    if (!image)
        return std::nullopt;
    page.image = std::move(*image);
    return page;
}

}  // namespace

const SourceLoader kMagickSource{SourceDecoder::Magick, LoadMagick, CountMagickFrames};
