#pragma once
// Pictures are kept as they are meant to be seen: the turn or mirror a camera recorded in EXIF
// Orientation (or a TIFF's own orientation tag) is applied once, when a file is loaded, and the
// record is then reset to 1 (top left), so that no output is turned a second time by a viewer.

#include <Magick++.h>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The Orientation (1..8) an EXIF block holds ("Exif\0\0" before the TIFF header is optional);
// 0 when it holds none or is damaged.
int ExifOrientation(std::string_view exif);

// The Orientation a JPEG file's EXIF segment holds, from its headers alone; 0 when none.
int JpegExifOrientation(std::string_view jpeg);

// The first value of IFD0's entry `tag` when it is a SHORT, LONG or RATIONAL; nullopt otherwise.
std::optional<double> ExifNumber(std::string_view exif, std::uint16_t tag);

// Rewrites the Orientation the block already holds; false when it holds none.
bool SetExifOrientation(std::string& exif, std::uint16_t value);

// Turns `image` upright from its EXIF profile, else its orientation attribute, else
// `fileOrientation` (what the file says, for coders that drop the EXIF block), when `applyExif`
// (the decoder left that to us); in any case leaves no record saying otherwise. Returns the
// orientation applied, 1 when none.
int MakeUpright(Magick::Image& image, bool applyExif, const std::function<int()>& fileOrientation = {});

// Whether orientation `o` swaps width and height (the transposing turns 5 to 8).
constexpr bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// `size` turned by `orientation`: the upright size of a stored one, or the stored size of an
// upright one (the turns swap the sides both ways alike).
inline QSize TurnedSize(QSize size, int orientation) { return SwapsSides(orientation) ? size.transposed() : size; }
