/*
 * Turns the control's save calls into one path: SaveImage, SaveResized and SaveRegion check their
 * own arguments and then call Save. Save takes the page from SaveSource, opens an OutputFile and
 * has the page encode itself, then writes and commits the file. Every failure stores its reason in
 * lastError_ and returns 0, while success clears it and returns 1. The PDF permission setters
 * affect only the next save, because Save clears the encryption kind after copying the settings.
 */
#include "imaging/ImagingControlBase.h"

#include "imaging/ImageEncoder.h"

#include "imaging/OutputFile.h"


namespace {

// The control's sizes were 16-bit values; larger ones are refused rather than wrapped.
constexpr int kMaxSide = 32767;

}  // namespace

// With no loaded source the call does nothing.
void ImagingControlBase::Convert(ColorDepth depth)
{
    if (LoadedImage* doc = SaveSource())
        doc->ConvertDepth(depth);
}

// The passwords stay set across saves; only the encryption kind is cleared after each save, so
// they apply again only once a permission setter is called.
void ImagingControlBase::SetPdfPasswords(const QString& owner, const QString& user)
{
    settings_.pdfSecurity.owner = owner;
    settings_.pdfSecurity.user = user;
}

void ImagingControlBase::SetPdf40BitPermissions(bool print, bool edit, bool extract, bool annotate)
{
    settings_.pdfSecurity.kind = PdfSecurity::Kind::Rc4Bits40;
    settings_.pdfSecurity.allow = {print, edit, extract, annotate};
}

void ImagingControlBase::SetPdf128BitPermissions(bool print, bool highPrint, bool edit, bool extract, bool annotate,
                                                 bool fillForms, bool extractText, bool assemble)
{
    settings_.pdfSecurity.kind = PdfSecurity::Kind::Rc4Bits128;
    settings_.pdfSecurity.allow = {print, highPrint, edit, extract, annotate, fillForms, extractText, assemble};
}

short ImagingControlBase::SaveImage(const QString& base, const QString& format)
{
    return Save(base, format, std::nullopt, std::nullopt);
}

short ImagingControlBase::SaveResized(const QString& base, const QString& format, int width, int height)
{
    // Both sides must lie in 1..kMaxSide; a request for 40000 x 300 is refused before any file is
    // opened.
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
        return Fail(QStringLiteral("resize to %1 x %2: width and height must be 1 to %3").arg(width).arg(height).arg(kMaxSide));
    return Save(base, format, std::nullopt, QSize(width, height));
}

short ImagingControlBase::SaveRegion(const QString& base, const QString& format, const QRect& region)
{
    const LoadedImage* doc = SaveSource();
    // The region is clipped to the page: on a 100 x 80 page, (90,70) sized 20 x 20 becomes (90,70)
    // sized 10 x 10. A region wholly outside the page, or no page at all, leaves an empty
    // rectangle and fails.
    const QRect inside = doc ? region.intersected(QRect(QPoint(0, 0), doc->Size())) : QRect();
    if (inside.isEmpty())
        return Fail(QStringLiteral("no selection"));
    return Save(base, format, inside, std::nullopt);
}

short ImagingControlBase::Fail(const QString& error)
{
    lastError_ = error;
    return 0;
}

short ImagingControlBase::Save(const QString& base, const QString& format, std::optional<QRect> region,
                               std::optional<QSize> size)
{
    // Permissions are given for one save; the next PDF is unencrypted unless they are given again.
    EncoderSettings settings = settings_;
    // The reset happens before any check, so a save that fails also uses up the permissions.
    settings_.pdfSecurity.kind = PdfSecurity::Kind::None;
    const LoadedImage* doc = SaveSource();
    if (!doc)
        return Fail(QStringLiteral("no image is loaded"));
    // A partly decoded source would be written as if whole; refuse rather than report success.
    if (const QString damage = doc->Damage(); !damage.isEmpty())
        return Fail(DamagedSourceReason(damage));
    // The same string names both the extension and the encoder format: "scan" and "png" give
    // "scan.png".
    const QString path = base + QLatin1Char('.') + format;
    OutputFile file(path);
    if (!file.Open())
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, file.ErrorString()));
    const QByteArray name = format.toLatin1();
    // The view points into `name`, which lives until Save returns.
    const std::string_view formatName(name.constData(), static_cast<std::size_t>(name.size()));
    // Passing EncoderPath lets the encoder write the file itself; it then reports `written` and
    // returns no bytes.
    const EncodeResult encoded = doc->Encode({formatName, settings, region, size, file.EncoderPath()});
    if (!encoded.Ok())
        return Fail(encoded.error);  // the unfinished file goes with `file`
    // Bytes are written here only when the encoder did not already write the file.
    if (!encoded.written && !file.Write(encoded.bytes))
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, file.ErrorString()));
    // Checked after both routes, so an empty output is refused however it was produced.
    if (!file.HasData())
        return Fail(QStringLiteral("the encoder produced no data"));
    if (!file.Commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, file.ErrorString()));
    // The last error is cleared only once Commit has succeeded.
    lastError_.clear();
    return 1;
}
