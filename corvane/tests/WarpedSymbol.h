#pragma once
// A symbol as a camera would see it: rendered by zint at many pixels a module, then resampled to
// a non-whole module width, tilted, blurred and given a grey, unevenly lit ground.

#include "TestPage.h"

#include <array>
#include <utility>

namespace corvane::test {

struct Warp {
    double pixelsPerModule = 2.3;
    double degrees = 10.0;  // clockwise tilt
    int blur = 1;           // box blur radius in pixels (0: none)
    int dark = 40;          // grey of the bars and of the ground
    int light = 210;
    double lightSlope = 0.0;  // change of the ground's grey per pixel, left to right
};

// The corners of a symbol's bars on the page (pixel (i, j) covering [i, i + 1) x [j, j + 1)): the
// start of the first bar at the top, the end of the last bar at the top, then at the bottom, end
// first, where top is the top of the upright symbol.
using Corners = std::array<std::pair<double, double>, 4>;

// `bars`, when given, receives the corners of the drawn bars.
TestPage WarpedSymbol(int symbology, const std::string& data, const Warp& warp, int margin = 40,
                      Corners* bars = nullptr);

}  // namespace corvane::test
