/*
 * Holds one compile-time table of the file types Brivane reads, one row per extension: its MIME
 * type, decoder, coder name, a SourceSniff value, an exif flag and whether it is listed.
 * SourceTypes hands out the whole table; SourceTypeOfName finds the row for a file name's last
 * extension in any case; TurnsByExif asks whether any Magick row with a given coder has its exif
 * flag set. A static_assert keeps every listed row ahead of the unlisted ones.
 */
#include "formats/SourceFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

using enum SourceDecoder;
using enum SourceSniff;

// Named so the positional booleans in each row read as what they set; false is written out where a
// flag is off.
constexpr bool kExif = true;
constexpr bool kListed = true;

// Raw files are developed by LibRaw whatever their maker; only their extension tells them apart
// from the TIFF files most of them resemble.
#define BRIVANE_RAW(ext, mime) {ext, mime, Raw, "", ExtensionFirst, kExif, kListed}

// std::to_array deduces the row count. The search takes the first matching row, so a second row
// with the same extension would never be found. Several rows share one MIME type: jpg and jpeg,
// tif and tiff, heif and hif, j2k and j2c.
constexpr std::array kSourceTypes = std::to_array<SourceType>({
    {"pdf", "application/pdf", Pdf, "", Content, false, kListed},
    {"psd", "image/vnd.adobe.photoshop", Magick, "PSD", Content, false, kListed},
    {"mng", "video/x-mng", Magick, "MNG", Content, false, kListed},
    {"jng", "image/x-jng", Magick, "JNG", Content, false, kListed},
    BRIVANE_RAW("cr2", "image/x-canon-cr2"),
    BRIVANE_RAW("nef", "image/x-nikon-nef"),
    BRIVANE_RAW("crw", "image/x-canon-crw"),
    {"j2k", "image/x-jp2-codestream", Magick, "J2K", Content, false, kListed},
    {"j2c", "image/x-jp2-codestream", Magick, "J2K", Content, false, kListed},
    {"jpg", "image/jpeg", Magick, "JPEG", Content, kExif, kListed},
    {"pcx", "image/vnd.zbrush.pcx", Magick, "PCX", Content, false, kListed},
    {"wmf", "image/wmf", Magick, "WMF", Content, false, kListed},
    {"wbmp", "image/vnd.wap.wbmp", Magick, "WBMP", Extension, false, kListed},
    {"bmp", "image/bmp", Magick, "BMP", Content, false, kListed},
    {"tif", "image/tiff", Magick, "TIFF", Content, kExif, kListed},
    {"tga", "image/x-tga", Magick, "TGA", Extension, false, kListed},
    {"gif", "image/gif", Magick, "GIF", Content, false, kListed},
    {"pgx", "", Magick, "PGX", Content, false, kListed},
    {"pnm", "image/x-portable-anymap", Magick, "PNM", Content, false, kListed},
    {"png", "image/png", Magick, "PNG", Content, kExif, kListed},
    {"ico", "image/vnd.microsoft.icon", Magick, "ICO", Content, false, kListed},
    {"ras", "image/x-cmu-raster", Magick, "SUN", Content, false, kListed},
    {"jpeg", "image/jpeg", Magick, "JPEG", Content, kExif, kListed},
    {"tiff", "image/tiff", Magick, "TIFF", Content, kExif, kListed},
    // Phone photos and the web's pictures.
    {"heic", "image/heic", Heif, "", Content, kExif, kListed},
    {"heif", "image/heif", Heif, "", Content, kExif, kListed},
    {"hif", "image/heif", Heif, "", Content, kExif, kListed},
    {"avif", "image/avif", Heif, "", Content, kExif, kListed},
    {"webp", "image/webp", Magick, "WEBP", Content, kExif, kListed},
    // Camera raw beyond Canon and Nikon's older files; "" where no MIME type is registered.
    BRIVANE_RAW("dng", "image/x-adobe-dng"),
    BRIVANE_RAW("cr3", "image/x-canon-cr3"),
    BRIVANE_RAW("arw", "image/x-sony-arw"),
    BRIVANE_RAW("sr2", "image/x-sony-sr2"),
    BRIVANE_RAW("srf", "image/x-sony-srf"),
    BRIVANE_RAW("orf", "image/x-olympus-orf"),
    BRIVANE_RAW("rw2", "image/x-panasonic-rw2"),
    BRIVANE_RAW("raf", "image/x-fuji-raf"),
    BRIVANE_RAW("pef", "image/x-pentax-pef"),
    BRIVANE_RAW("srw", ""),
    BRIVANE_RAW("nrw", "image/x-nikon-nrw"),
    BRIVANE_RAW("erf", ""),
    BRIVANE_RAW("kdc", "image/x-kodak-kdc"),
    BRIVANE_RAW("dcr", "image/x-kodak-dcr"),
    BRIVANE_RAW("k25", "image/x-kodak-k25"),
    BRIVANE_RAW("mrw", "image/x-minolta-mrw"),
    BRIVANE_RAW("3fr", ""),
    BRIVANE_RAW("iiq", ""),
    BRIVANE_RAW("rwl", ""),
    BRIVANE_RAW("x3f", "image/x-sigma-x3f"),
    BRIVANE_RAW("mef", ""),
    BRIVANE_RAW("mos", ""),
    // Other names of the signature-less formats, read by brivane-batch as they always were.
    {"vda", "", Magick, "TGA", Extension, false, false},
    {"icb", "", Magick, "TGA", Extension, false, false},
    {"vst", "", Magick, "TGA", Extension, false, false},
    {"wbm", "", Magick, "WBMP", Extension, false, false},
});

#undef BRIVANE_RAW

// The listed rows come first, so the open-file filter is a prefix of the table.
constexpr bool ListedFirst()
{
    // Becomes true at the first unlisted row; any listed row after that point fails the check.
    bool aliases = false;
    for (const SourceType& t : kSourceTypes) {
        if (!t.listed)
            aliases = true;
        else if (aliases)
            return false;
    }
    return true;
}
// A listed row placed after an unlisted one stops the build here.
static_assert(ListedFirst());

// Each char is cast to unsigned char before std::tolower, since passing a negative char value to
// it is undefined.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::span<const SourceType> SourceTypes() { return kSourceTypes; }

// Takes the text after the last dot. "photo.final.JPG" gives "jpg", a name with no dot gives
// nullopt, "photo." gives an empty extension that matches no row, and "/a.b/pic" gives "b/pic",
// which matches nothing either.
std::optional<SourceType> SourceTypeOfName(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    // Lowered because every extension in the table is lower case, so "a.HEIC" finds the heic row.
    const std::string ext = Lower(fileName.substr(dot + 1));
    const auto* row = std::find_if(kSourceTypes.begin(), kSourceTypes.end(),
                                   [&](const SourceType& t) { return t.extension == ext; });
    if (row == kSourceTypes.end())
        return std::nullopt;
    // Returns a copy of the row. Its string_views refer to string literals, so they stay valid
    // after the call.
    return *row;
}

// False for every decoder but Magick. Otherwise true when any Magick row has exactly this coder,
// compared case-sensitively, with exif set: "JPEG" is true through the jpg row, while "TGA" is
// false because no TGA row has exif.
bool TurnsByExif(SourceDecoder decoder, std::string_view coder)
{
    return decoder == SourceDecoder::Magick &&
           std::any_of(kSourceTypes.begin(), kSourceTypes.end(), [&](const SourceType& t) {
               return t.decoder == SourceDecoder::Magick && t.coder == coder && t.exif;
           });
}
