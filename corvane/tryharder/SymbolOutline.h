#pragma once
// Where a symbol read along one scan line lies: its four corners and the way it reads, measured
// in the picture by following its bars from the scan line, both ways, until their contrast ends.

#include "corvane.h"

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

// The outline of the symbol the scan line (x0, y0) -> (x1, y1) read, its ends on the outer edges
// of the first and last bar in reading order (pixel centres at whole numbers, within a pixel or
// two). Only the area (x, y, width, height, valid) of the bitmap is looked at. A line too short
// to measure gives its own ends as the corners.
Outline MeasureOutline(const CorvaneBitmap& bitmap, int x, int y, int width, int height, int x0, int y0, int x1,
                       int y1);

}  // namespace corvane::tryharder
