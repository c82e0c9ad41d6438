/*
 * Holds a decoded Magick image and the depth it is saved at. Encode works on a copy: it cuts the
 * region, clears the page offset, scales, then passes the copy with depth_ to EncodeImage, so one
 * save never changes the kept image.
 */
#include "imaging/MagickDocument.h"

#include "imaging/ImageEncoder.h"
#include "imaging/MagickCodec.h"

QSize MagickDocument::Size() const
{
    return {static_cast<int>(image_.columns()), static_cast<int>(image_.rows())};
}

QImage MagickDocument::ToQImage() const
{
    return MagickToQImage(image_);
}

EncodeResult MagickDocument::Encode(const SaveRequest& request) const
{
    try {
        Magick::Image image = image_;  // shares pixels until changed
        if (request.region) {
            const QRect r = *request.region;
            // The cut comes before the resize, so request.size is the size of the cut part, not of
            // the whole picture.
            image.crop(Magick::Geometry(static_cast<size_t>(r.width()), static_cast<size_t>(r.height()), r.x(), r.y()));
        }
        image.page(Magick::Geometry(0, 0));  // no offset from the source's canvas or the cut
        if (request.size) {
            Magick::Geometry size(static_cast<size_t>(request.size->width()), static_cast<size_t>(request.size->height()));
            size.aspect(true);  // exactly this size, aspect ratio not kept
            image.resize(size);
        }
        return EncodeImage(std::move(image), request.format, request.settings, depth_, request.outputPath);
    } catch (const std::exception& e) {
        // A failed crop, resize or encode gives an empty result with the library's reason, minus
        // its source location.
        return {{}, DescribeMagickError(e)};
    }
}
