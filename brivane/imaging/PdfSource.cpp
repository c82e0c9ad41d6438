// PDF pages, rendered by poppler.
#include "imaging/MagickCodec.h"
#include "imaging/PdfRenderer.h"
#include "imaging/SourceLoader.h"

namespace {

std::optional<DecodedPage> LoadPdf(const SourceRequest& request, QString& error)
{
    // The rendered page becomes an 8-bit RGBA Magick image, with empty damage text and page size.
    if (const QImage rendered = RenderPdfPage(request.data, request.page); !rendered.isNull()) {
        if (std::optional<Magick::Image> image = QImageToMagick(rendered))
            return DecodedPage{std::move(*image), {}, {}};
    }
    // A failed render and a failed conversion both end here with this one reason.
    error = QStringLiteral("the PDF page cannot be rendered (damaged, locked or no such page)");
    return std::nullopt;
}

// The coder name is ignored; the count comes from the PDF.
int CountPdf(const QByteArray& data, std::string_view) { return CountPdfPages(data); }

}  // namespace

const SourceLoader kPdfSource{SourceDecoder::Pdf, LoadPdf, CountPdf};
