#include "imaging/Orientation.h"

#include <optional>

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;

// IFD0's entry for one tag in `exif`: where the entry and the TIFF header sit, with the
// block's byte order; nullopt if absent.
struct Entry {
    std::size_t base;   // the TIFF header, from the start of `exif`
    std::size_t entry;  // the 12-byte entry, from the TIFF header
    bool bigEndian;
};

struct Reader {
    std::string_view tiff;
    bool big;
    std::uint32_t Byte(std::size_t i) const { return static_cast<std::uint32_t>(static_cast<unsigned char>(tiff[i])); }
    std::uint32_t U16(std::size_t i) const { return big ? (Byte(i) << 8 | Byte(i + 1)) : (Byte(i + 1) << 8 | Byte(i)); }
    std::uint32_t U32(std::size_t i) const { return big ? (U16(i) << 16 | U16(i + 2)) : (U16(i + 2) << 16 | U16(i)); }
};

std::optional<Entry> FindEntry(std::string_view exif, std::uint16_t tag)
{
    std::size_t base = 0;
    if (exif.substr(0, 6) == std::string_view("Exif\0\0", 6))
        base = 6;
    const std::string_view tiff = exif.substr(std::min(base, exif.size()));
    if (tiff.size() < 8)
        return std::nullopt;
    bool big = false;
    if (tiff.substr(0, 4) == std::string_view("MM\0*", 4))
        big = true;
    else if (tiff.substr(0, 4) != std::string_view("II*\0", 4))
        return std::nullopt;
    const Reader r{tiff, big};
    const std::size_t ifd = r.U32(4);
    if (ifd > tiff.size() - 2)
        return std::nullopt;
    const std::size_t entries = r.U16(ifd);
    for (std::size_t n = 0; n < entries; ++n) {
        const std::size_t entry = ifd + 2 + 12 * n;
        if (entry + 12 > tiff.size())
            return std::nullopt;
        if (r.U16(entry) == tag)
            return Entry{base, entry, big};
    }
    return std::nullopt;
}

// Where IFD0's Orientation value sits in `exif`, with the block's byte order; nullopt if absent.
struct ValueAt {
    std::size_t offset;
    bool bigEndian;
};

std::optional<ValueAt> FindOrientation(std::string_view exif)
{
    const std::optional<Entry> e = FindEntry(exif, kOrientationTag);
    if (!e)
        return std::nullopt;
    const Reader r{exif.substr(e->base), e->bigEndian};
    if (r.U16(e->entry + 2) != kShort || r.U32(e->entry + 4) < 1)
        return std::nullopt;
    return ValueAt{e->base + e->entry + 8, e->bigEndian};
}

Magick::OrientationType ToMagick(int o)
{
    return o >= 1 && o <= 8 ? static_cast<Magick::OrientationType>(o) : Magick::UndefinedOrientation;
}

}  // namespace

int ExifOrientation(std::string_view exif)
{
    const std::optional<ValueAt> at = FindOrientation(exif);
    if (!at)
        return 0;
    const auto b0 = static_cast<unsigned char>(exif[at->offset]);
    const auto b1 = static_cast<unsigned char>(exif[at->offset + 1]);
    const int value = at->bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    return value >= 1 && value <= 8 ? value : 0;
}

int JpegExifOrientation(std::string_view jpeg)
{
    // Markers from SOI on, each FF xx with a 16-bit length that counts itself; the EXIF APP1
    // comes before the image data (SOS), which ends the search.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xff) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xda || marker == 0xd9)
            break;
        const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                                   static_cast<unsigned char>(jpeg[at + 3]);
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        const std::string_view payload = jpeg.substr(at + 4, length - 2);
        if (marker == 0xe1 && payload.substr(0, 6) == std::string_view("Exif\0\0", 6))
            return ExifOrientation(payload);
        at += 2 + length;
    }
    return 0;
}

bool SetExifOrientation(std::string& exif, std::uint16_t value)
{
    const std::optional<ValueAt> at = FindOrientation(exif);
    if (!at)
        return false;
    const auto hi = static_cast<char>(value >> 8);
    const auto lo = static_cast<char>(value & 0xff);
    exif[at->offset] = at->bigEndian ? hi : lo;
    exif[at->offset + 1] = at->bigEndian ? lo : hi;
    return true;
}

int MakeUpright(Magick::Image& image, bool applyExif, const std::function<int()>& fileOrientation)
{
    const Magick::Blob profile = image.profile("EXIF");
    std::string exif(static_cast<const char*>(profile.data()), profile.length());
    const int recorded = ExifOrientation(exif);
    int applied = 1;
    if (applyExif) {
        // EXIF first: the PNG and WebP coders keep the block but set no orientation from it.
        int o = recorded != 0 ? recorded : static_cast<int>(image.orientation());
        if (o == 0 && fileOrientation)
            o = fileOrientation();
        if (o >= 2 && o <= 8) {
            image.orientation(ToMagick(o));
            image.autoOrient();  // also records top left
            applied = o;
        }
    }
    // ImageMagick's writers copy the attribute into the EXIF block they write, so it must say top
    // left wherever a block or an attribute records anything (left undefined, it writes 0).
    if (const auto attribute = image.orientation();
        recorded != 0 || (attribute != Magick::UndefinedOrientation && attribute != Magick::TopLeftOrientation))
        image.orientation(Magick::TopLeftOrientation);
    if (recorded > 1 && SetExifOrientation(exif, 1))
        image.profile("EXIF", Magick::Blob(exif.data(), exif.size()));
    return applied;
}

std::optional<double> ExifNumber(std::string_view exif, std::uint16_t tag)
{
    const std::optional<Entry> e = FindEntry(exif, tag);
    if (!e)
        return std::nullopt;
    const Reader r{exif.substr(e->base), e->bigEndian};
    const std::uint32_t type = r.U16(e->entry + 2);
    if (r.U32(e->entry + 4) < 1)
        return std::nullopt;
    if (type == kShort)
        return r.U16(e->entry + 8);
    if (type == kLong)
        return r.U32(e->entry + 8);
    if (type != kRational)
        return std::nullopt;
    const std::size_t at = r.U32(e->entry + 8);  // a rational does not fit in the entry
    if (at > r.tiff.size() || r.tiff.size() - at < 8 || r.U32(at + 4) == 0)
        return std::nullopt;
    return static_cast<double>(r.U32(at)) / r.U32(at + 4);
}
