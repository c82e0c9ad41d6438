/*
 * Decides from the headers alone whether a source can skip ImageMagick, then does so for a plain
 * JPEG save. ProbeDirect runs first: it accepts only page 1 of a plain-colour JPEG or an opaque
 * HEIF within the size limits, and records the upright size. EncodeDirect uses that size to accept
 * or refuse the request, then hands it to FromJpeg or FromHeif. Both of those end in
 * ScaleTurnEncode. A nullopt at either step sends the work to the ImageMagick path, while an
 * EncodeResult with a reason is a failure of its own.
 */
#include "imaging/DirectJpeg.h"

#include "imaging/HeifFile.h"
#include "imaging/JpegCodec.h"
#include "imaging/Orientation.h"
#include "imaging/SourceLimits.h"

#include <algorithm>
#include <memory>

namespace {

// Larger files go to the ImageMagick path, to be refused with its reason.
bool WithinLimits(QSize size)
{
    // An empty size is refused here too, not only the sizes SizeLimitReason names.
    return !size.isEmpty() && SizeLimitReason(size).isEmpty();
}

EncodeResult Damaged(const QString& reason)
{
    return {{}, DamagedSourceReason(reason)};
}

// What ImageMagick writes for a source that names no chroma sampling of its own.
JpegSampling DefaultSampling(int quality)
{
    // For example, quality 90 gives 1x1 (no chroma subsampling), while 89 gives 2x2.
    return quality >= 90 ? JpegSampling{1, 1} : JpegSampling{2, 2};
}

// The EXIF a save keeps: none, or the source's saying that the picture is upright.
void KeepExif(std::string& exif, bool keep)
{
    // An Orientation of 0 (absent) or 1 leaves the block untouched. A higher value becomes 1,
    // because the pixels are turned before encoding and must not be turned twice.
    if (!keep)
        exif.clear();
    else if (ExifOrientation(exif) > 1)
        SetExifOrientation(exif, 1);
}

// `rows` scaled to `size` (when it differs), turned upright by `orientation`, then encoded.
// The picture is held whole only when it must be turned.
QByteArray ScaleTurnEncode(RowSource& rows, QSize size, int orientation, int quality, JpegSampling sampling,
                           const JpegMetadata& metadata)
{
    // Declared in this frame so that `next` may point into it until encoding ends.
    std::optional<LanczosRows> scaled;
    RowSource* next = &rows;
    if (rows.Width() != size.width() || rows.Height() != size.height())
        next = &scaled.emplace(rows, size.width(), size.height());
    // Orientation 0 or 1 streams the rows straight into the encoder.
    if (orientation <= 1)
        return EncodeJpeg(*next, quality, sampling, metadata);
    Picture8 upright = TurnUpright(*next, orientation);
    // The rows point into `upright`'s buffer, which lives until the encode below returns.
    PlaneRows uprightRows(upright.samples.data(), static_cast<std::ptrdiff_t>(upright.RowBytes()), upright.width,
                          upright.height, upright.channels);
    return EncodeJpeg(uprightRows, quality, sampling, metadata);
}

std::optional<EncodeResult> FromJpeg(const DirectSource& source, QSize target, const EncoderSettings& settings)
{
    try {
        JpegReader reader(BytesOf(source.data));
        JpegMetadata metadata = reader.Metadata();
        // ExifOrientation gives 0 when there is none; the floor of 1 means "as stored".
        const int orientation = std::max(1, ExifOrientation(metadata.exif));
        // The target is an upright size; the reader yields rows in stored orientation, so scaling
        // aims at the target turned back.
        const QSize stored = TurnedSize(target, orientation);
        reader.Start(JpegReader::EighthsCovering(reader.StoredSize(), stored));
        KeepExif(metadata.exif, settings.keepExif);
        // The source's own chroma sampling is kept, as is its metadata with the adjusted EXIF.
        QByteArray bytes = ScaleTurnEncode(reader, stored, orientation, settings.jpegQuality, reader.Sampling(), metadata);
        // The reader got through but flagged bad data, so the encoded bytes are dropped and the
        // source is reported damaged.
        if (!reader.Warning().empty())
            return Damaged(QString::fromStdString(reader.Warning()));
        return EncodeResult{std::move(bytes), {}};
    } catch (const JpegError& e) {
        return Damaged(QString::fromStdString(e.what()));
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as such, not as damage.
        return EncodeResult{{}, QStringLiteral("out of memory")};
    }
}

std::optional<EncodeResult> FromHeif(const DirectSource& source, QSize target, const EncoderSettings& settings)
{
    QString error;
    // `file` reads source.data in place; `source` is held by the caller for this whole call.
    const std::optional<HeifPrimary> file = OpenHeifPrimary(source.data, error);
    if (!file)
        return EncodeResult{{}, error};
    const heif_image_handle* primaryRaw = file->handle.get();
    // No alpha channel is asked for, because ProbeDirect refused HEIF pictures with transparency.
    const std::optional<HeifPixels> decoded = DecodeHeifPixels(primaryRaw, false, error);
    if (!decoded)
        return EncodeResult{{}, error};
    JpegMetadata metadata;
    metadata.exif = HeifExif(primaryRaw);
    metadata.icc = HeifIcc(primaryRaw);
    // libheif has turned the picture by the container's own record; EXIF's repeats it.
    KeepExif(metadata.exif, settings.keepExif);
    try {
        PlaneRows rows(decoded->plane, decoded->stride, decoded->width, decoded->height, 3);
        // Orientation 1, since libheif has already turned the pixels. HEIF names no JPEG sampling,
        // so the ImageMagick default is used.
        return EncodeResult{ScaleTurnEncode(rows, target, 1, settings.jpegQuality, DefaultSampling(settings.jpegQuality), metadata), {}};
    } catch (const JpegError& e) {
        return EncodeResult{{}, QString::fromStdString(e.what())};
    } catch (const std::bad_alloc&) {
        return EncodeResult{{}, QStringLiteral("out of memory")};
    }
}

}  // namespace

std::optional<DirectSource> ProbeDirect(const QByteArray& data, SourceDecoder decoder, std::string_view coder, int page)
{
    if (page != 1)
        return std::nullopt;
    if (decoder == SourceDecoder::Magick && coder == "JPEG") {
        try {
            const JpegReader reader(BytesOf(data));
            const QSize stored = reader.StoredSize();
            // A JPEG that is not plain colour, or one out of limits, falls back without any error.
            if (!reader.PlainColour() || !WithinLimits(stored))
                return std::nullopt;
            const QSize upright = TurnedSize(stored, JpegExifOrientation(BytesOf(data)));
            return DirectSource{data, DirectSource::Kind::Jpeg, upright};
        } catch (const JpegError&) {
            return std::nullopt;
        }
    }
    if (decoder == SourceDecoder::Heif) {
        // The reason is discarded; the ImageMagick path reports its own.
        QString ignored;
        const std::optional<HeifPrimary> file = OpenHeifPrimary(data, ignored);
        if (!file)
            return std::nullopt;
        const heif_image_handle* primaryRaw = file->handle.get();
        const QSize size(heif_image_handle_get_width(primaryRaw), heif_image_handle_get_height(primaryRaw));
        if (!WithinLimits(size) || heif_image_handle_has_alpha_channel(primaryRaw) != 0)
            return std::nullopt;
        return DirectSource{data, DirectSource::Kind::Heif, size};
    }
    return std::nullopt;
}

std::optional<EncodeResult> EncodeDirect(const DirectSource& source, const SaveRequest& request, ColorDepth depth)
{
    if (request.format != "jpg" || request.region || depth != ColorDepth::Keep)
        return std::nullopt;
    const QSize full = source.uprightSize;
    const QSize target = request.size.value_or(full);
    // ImageMagick scales up with another filter; that stays its job.
    if (target.isEmpty() || static_cast<long long>(target.width()) * target.height() > static_cast<long long>(full.width()) * full.height())
        return std::nullopt;
    return source.kind == DirectSource::Kind::Jpeg ? FromJpeg(source, target, request.settings)
                                                  : FromHeif(source, target, request.settings);
}
