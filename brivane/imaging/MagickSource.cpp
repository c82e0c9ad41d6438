// Everything ImageMagick's coders read: the sniffer names the coder, never the file's content.
#include "imaging/MagickCodec.h"
#include "imaging/Orientation.h"
#include "imaging/SourceLoader.h"

namespace {

std::optional<DecodedPage> LoadMagick(const SourceRequest& request, QString& error)
{
    DecodedPage page;
    QSize fullSize;
    // A photo stored on its side is turned after decoding, so the reduced picture must cover
    // the wanted size turned the same way.
    QSize atLeast = request.atLeast;
    if (!atLeast.isEmpty() && request.coder == "JPEG" &&
        SwapsSides(JpegExifOrientation(std::string_view(request.data.constData(), static_cast<std::size_t>(request.data.size())))))
        atLeast.transpose();
    std::optional<Magick::Image> image =
        request.atLeast.isEmpty()
            ? ReadMagickFrame(request.data, request.coder, request.page - 1, &error, &page.damage)
            : ReadMagickFrameReduced(request.data, request.coder, request.page - 1, atLeast, &fullSize,
                                     &error, &page.damage);
    if (!image)
        return std::nullopt;
    page.image = std::move(*image);
    page.pageSize = fullSize;
    return page;
}

}  // namespace

const SourceLoader kMagickSource{SourceDecoder::Magick, LoadMagick, CountMagickFrames};
