// HEIC, HEIF and AVIF through libheif: the primary image of the file (a burst or a sequence
// gives its primary picture), turned and mirrored by the container's own `irot` and `imir`,
// which libheif applies as it decodes. The EXIF Orientation such files also carry repeats that
// turn, so it is never applied again; the kept EXIF says Orientation 1.
#include "imaging/HeifFile.h"
#include "imaging/MagickCodec.h"
#include "imaging/SourceLimits.h"
#include "imaging/SourceLoader.h"

#include <memory>
#include <vector>

namespace {

// A stored thumbnail that covers `atLeast`: libheif decodes it in a fraction of the time.
HeifHandle CoveringThumbnail(const heif_image_handle* primary, QSize atLeast)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0 || atLeast.isEmpty())
        return nullptr;
    std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    for (heif_item_id id : ids) {
        heif_image_handle* thumb = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &thumb).code != heif_error_Ok)
            continue;
        HeifHandle held(thumb);
        if (heif_image_handle_get_width(thumb) >= atLeast.width() && heif_image_handle_get_height(thumb) >= atLeast.height())
            return held;
    }
    return nullptr;
}

void CopyProfiles(const heif_image_handle* handle, Magick::Image& image)
{
    if (const std::string exif = HeifExif(handle); !exif.empty())
        image.profile("EXIF", Magick::Blob(exif.data(), exif.size()));
    if (const std::string icc = HeifIcc(handle); !icc.empty())
        image.profile("ICC", Magick::Blob(icc.data(), icc.size()));
}

std::optional<DecodedPage> LoadHeif(const SourceRequest& request, QString& error)
{
    EnsureMagickStarted();
    const auto fail = [&error](const QString& reason) {
        error = reason;
        return std::nullopt;
    };
    if (request.page != 1)
        return fail(QStringLiteral("no such page"));
    // `data` outlives the context: no copy of the file is needed.
    std::optional<HeifPrimary> file = OpenHeifPrimary(request.data, error);
    if (!file)
        return std::nullopt;
    const heif_image_handle* primaryRaw = file->handle.get();
    const QSize fullSize(heif_image_handle_get_width(primaryRaw), heif_image_handle_get_height(primaryRaw));
    if (fullSize.isEmpty())
        return fail(QStringLiteral("the source file is damaged (no picture size)"));
    if (QString tooLarge = SizeLimitReason(fullSize); !tooLarge.isEmpty())
        return fail(tooLarge);

    const HeifHandle thumbnail = CoveringThumbnail(primaryRaw, request.atLeast);
    const heif_image_handle* source = thumbnail ? thumbnail.get() : primaryRaw;
    const bool alpha = heif_image_handle_has_alpha_channel(source) != 0;
    const std::optional<HeifPixels> decoded = DecodeHeifPixels(source, alpha, error);
    if (!decoded)
        return std::nullopt;
    const int width = decoded->width;
    const int height = decoded->height;
    const int stride = decoded->stride;
    const uint8_t* plane = decoded->plane;
    try {
        DecodedPage page;
        const int channels = alpha ? 4 : 3;
        const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
        std::vector<uint8_t> packed;
        const uint8_t* pixels = plane;
        if (static_cast<std::size_t>(stride) != rowBytes) {  // rows are padded; Magick wants them packed
            packed.resize(rowBytes * static_cast<std::size_t>(height));
            for (int y = 0; y < height; ++y)
                std::copy_n(plane + static_cast<std::ptrdiff_t>(y) * stride, rowBytes, packed.data() + rowBytes * static_cast<std::size_t>(y));
            pixels = packed.data();
        }
        page.image.read(static_cast<size_t>(width), static_cast<size_t>(height), alpha ? "RGBA" : "RGB",
                        Magick::CharPixel, pixels);
        CopyProfiles(primaryRaw, page.image);
        if (thumbnail)
            page.pageSize = fullSize;
        return page;
    } catch (const std::exception& e) {
        return fail(DescribeMagickError(e));
    }
}

}  // namespace

const SourceLoader kHeifSource{SourceDecoder::Heif, LoadHeif, OnePage};
