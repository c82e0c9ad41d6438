#pragma once
// Where a symbol read along one scan line lies: its four corners and the way it reads, measured
// in the picture by following its bars from the scan line, both ways, until their contrast ends.

#include "tryharder/GreyImage.h"

#include <array>

namespace corvane::tryharder {

struct OutlinePoint {
    double x = 0, y = 0;
};

struct Outline {
    // In the caller's bitmap, pixel (i, j) covering [i, i + 1) x [j, j + 1). The top is the side
    // that is up when the symbol is turned to read left to right. In order: the start of the first
    // bar at the top, the end of the last bar at the top, the end of the last bar at the bottom,
    // the start of the first bar at the bottom.
    std::array<OutlinePoint, 4> corners;
    // The reading direction, from the middle of the first bar's side to the middle of the last
    // bar's: 0 reads left to right, 90 bottom to top (counter-clockwise as seen); [0, 360).
    double degrees = 0;
};

// A scan line that read a symbol: its ends on the outer edges of the first and last bar in
// reading order (pixel centres at whole numbers, within a pixel or two).
struct ReadAlong {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The ends are the whole symbol's, as the front end and the EAN and UPC decoders read them;
    // a band's reading of another symbology, tilted, may end on bars inside it, so the bars
    // beyond its ends are looked for.
    bool whole = true;
};

// The outline of the symbol the line read, measured in `area`, the grey copy of the part of the
// caller's bitmap whose top left pixel is (x, y). A line too short to measure gives its own ends
// as the corners.
Outline MeasureOutline(const GreyImage& area, int x, int y, const ReadAlong& line);

}  // namespace corvane::tryharder
