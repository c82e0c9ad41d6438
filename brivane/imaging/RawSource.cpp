// Camera raw files through LibRaw: demosaiced with the camera's white balance into 8-bit RGB,
// turned upright by LibRaw from the camera's own record of how it was held.
#include "imaging/MagickCodec.h"
#include "imaging/SourceLoader.h"

#include <libraw/libraw.h>

#include <memory>

namespace {

struct ProcessedImageDeleter {
    void operator()(libraw_processed_image_t* p) const { LibRaw::dcraw_clear_mem(p); }
};

std::optional<DecodedPage> LoadRaw(const SourceRequest& request, QString& error)
{
    EnsureMagickStarted();
    const auto fail = [&error](const QString& reason) {
        error = reason;
        return std::nullopt;
    };
    if (request.page != 1)
        return fail(QStringLiteral("no such page"));
    // LibRaw's processor is large; keep it off the stack.
    const auto raw = std::make_unique<LibRaw>();
    raw->imgdata.params.use_camera_wb = 1;
    raw->imgdata.params.output_bps = 8;
    QByteArray buffer = request.data;  // LibRaw wants a writable pointer, though it only reads
    int rc = raw->open_buffer(buffer.data(), static_cast<size_t>(buffer.size()));
    QSize fullSize;
    if (rc == LIBRAW_SUCCESS) {
        const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
        fullSize = (sizes.flip & 4) ? QSize(sizes.height, sizes.width) : QSize(sizes.width, sizes.height);
        // For showing, half size skips the demosaicing: a quarter of the work.
        const QSize half = fullSize / 2;
        if (!request.atLeast.isEmpty() && half.width() >= request.atLeast.width() &&
            half.height() >= request.atLeast.height())
            raw->imgdata.params.half_size = 1;
        else
            fullSize = QSize();
        rc = raw->unpack();
    }
    if (rc == LIBRAW_SUCCESS)
        rc = raw->dcraw_process();
    if (rc != LIBRAW_SUCCESS)
        return fail(QStringLiteral("camera raw: %1").arg(QString::fromUtf8(libraw_strerror(rc))));
    int made = LIBRAW_SUCCESS;
    const std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter> image(raw->dcraw_make_mem_image(&made));
    if (!image || made != LIBRAW_SUCCESS || image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8)
        return fail(QStringLiteral("camera raw: the image could not be developed"));
    try {
        DecodedPage page;
        page.image.read(image->width, image->height, "RGB", Magick::CharPixel, image->data);
        page.pageSize = fullSize;
        return page;
    } catch (const std::exception& e) {
        return fail(DescribeMagickError(e));
    }
}

}  // namespace

const SourceLoader kRawSource{SourceDecoder::Raw, LoadRaw, OnePage};
