#include "imaging/ImageEngine.h"

#include "imaging/DirectJpeg.h"
#include "imaging/ExifReader.h"
#include "imaging/FormatSniffer.h"
#include "imaging/MagickCodec.h"
#include "imaging/MagickDocument.h"
#include "imaging/Orientation.h"
#include "imaging/PendingDocument.h"
#include "imaging/SourceLoader.h"

#include <QFile>
#include <QFileInfo>

QString DamagedSourceReason(const QString& damage)
{
    // Decoders end some of their messages with a line break (libheif); the reason is one line.
    return QStringLiteral("the source file is damaged (%1)").arg(damage.simplified());
}

namespace {

// Larger files are refused outright rather than read into memory.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QByteArray ReadWholeFile(const QString& path, QString* error = nullptr)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(QStringLiteral("file not found"));
    if (info.isDir())
        return fail(QStringLiteral("is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open: %1").arg(file.errorString()));
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("larger than %1 MiB").arg(kMaxFileBytes >> 20));
    QByteArray data = file.readAll();
    if (data.isEmpty())
        return fail(QStringLiteral("the file is empty"));
    return data;
}

// The one place a decoded page becomes a document: turned upright here, so that the preview,
// the viewer, its crop rectangle, Resize and every output see the picture as it is meant to be
// seen. `pageSize` (the full page's size for a reduced picture) is turned with it.
std::unique_ptr<LoadedImage> MakeDocument(DecodedPage page, const SniffedFormat& format, const QByteArray& data,
                                          QSize& pageSize)
{
    const int applied = MakeUpright(page.image, TurnsByExif(*format.decoder, format.coder),
                                    [&data] { return ReadExifOrientation(data); });
    pageSize = page.pageSize.isValid() ? TurnedSize(page.pageSize, applied) : page.pageSize;
    return std::make_unique<MagickDocument>(std::move(page.image), std::move(page.damage));
}

class DefaultImageEngine final : public IImageEngine {
public:
    std::unique_ptr<LoadedImage> Load(const QString& path, int page, QString* error) override
    {
        return LoadReduced(path, page, QSize(), nullptr, error);
    }

    std::unique_ptr<LoadedImage> LoadReduced(const QString& path, int page, QSize atLeast, QSize* pageSize,
                                             QString* error) override
    {
        QString reason;
        QSize size;
        std::unique_ptr<LoadedImage> doc = LoadPage(path, page, atLeast, size, reason);
        if (!doc && error)
            *error = OrUnreadable(reason);
        if (doc && pageSize)
            *pageSize = size.isValid() ? size : doc->Size();
        return doc;
    }

    std::unique_ptr<LoadedImage> LoadForSaving(const QString& path, int page, QString* error) override
    {
        const auto fail = [error](const QString& reason) -> std::unique_ptr<LoadedImage> {
            if (error)
                *error = OrUnreadable(reason);
            return nullptr;
        };
        QString reason;
        QByteArray data;
        SniffedFormat format;
        if (!ReadSource(path, data, format, reason))
            return fail(reason);
        if (std::optional<DirectSource> direct = ProbeDirect(data, *format.decoder, format.coder, page)) {
            return std::make_unique<PendingDocument>(*std::move(direct), [data, format, page](QString& why) {
                QSize size;
                return DecodePage(data, format, page, QSize(), size, why);
            });
        }
        QSize size;
        std::unique_ptr<LoadedImage> doc = DecodePage(data, format, page, QSize(), size, reason);
        return doc ? std::move(doc) : fail(reason);
    }

    int PageCount(const QString& path) override
    {
        const QByteArray data = ReadWholeFile(path);
        const SniffedFormat format = SniffFormat(data, path);
        return format.decoder ? LoaderFor(*format.decoder).pageCount(data, format.coder) : 0;
    }

    std::vector<ExifEntry> ReadExif(const QString& path) override
    {
        return ReadExifEntries(path);
    }

private:
    // An empty `atLeast` decodes in full. `pageSize` may be left unset when the picture is the
    // whole page.
    static std::unique_ptr<LoadedImage> LoadPage(const QString& path, int page, QSize atLeast, QSize& pageSize,
                                                 QString& error)
    {
        QByteArray data;
        SniffedFormat format;
        if (!ReadSource(path, data, format, error))
            return nullptr;
        return DecodePage(data, format, page, atLeast, pageSize, error);
    }

    // The file's bytes and what they are; false, with the reason when there is one, when the file
    // cannot be read or is no format a decoder takes.
    static bool ReadSource(const QString& path, QByteArray& data, SniffedFormat& format, QString& error)
    {
        data = ReadWholeFile(path, &error);
        if (data.isEmpty())
            return false;
        format = SniffFormat(data, path);
        if (!format.decoder) {
            error = QStringLiteral("unknown image format");
            return false;
        }
        return true;
    }

    // A failure's reason, or a plain one where the decoder gave none.
    static QString OrUnreadable(const QString& reason)
    {
        return reason.isEmpty() ? QStringLiteral("not a readable image") : reason;
    }

    // `format` has a decoder.
    static std::unique_ptr<LoadedImage> DecodePage(const QByteArray& data, const SniffedFormat& format, int page,
                                                   QSize atLeast, QSize& pageSize, QString& error)
    {
        std::optional<DecodedPage> decoded = LoaderFor(*format.decoder).load({data, format.coder, page, atLeast}, error);
        if (!decoded)
            return nullptr;
        try {
            return MakeDocument(std::move(*decoded), format, data, pageSize);
        } catch (const std::exception& e) {
            error = DescribeMagickError(e);
            return nullptr;
        }
    }
};

}  // namespace

std::unique_ptr<IImageEngine> CreateImageEngine()
{
    return std::make_unique<DefaultImageEngine>();
}
