#pragma once
// Where a grey image holds bar-like texture: small tiles whose gradients point one way and cross
// several edges, grouped into regions whose tiles agree on that way. Flat paper, noise, text and
// the single edges of boxes and shelves leave no region, so a picture without bars is told apart
// before anything reads a scan line.

#include <vector>

#include "tryharder/FrontEnd.h"

namespace corvane::tryharder {

struct BarRegion {
    float cx = 0, cy = 0;  // centre, in the image's pixels
    float degrees = 0;     // direction across the bars (the gradient) from the rows, 0 to 180
    float length = 0;      // extent across the bars, in pixels
    float height = 0;      // extent along the bars
    float edges = 0;       // edges crossed from end to end across the bars, estimated
    float coherence = 0;   // how well the gradients of all its tiles agree (0 to 1)
    float fill = 0;        // share of its box that its tiles cover: printed bars fill theirs
    int tiles = 0;         // tiles that make it up; more is surer
};

// The regions of bar-like texture, the largest first.
std::vector<BarRegion> FindBarRegions(const GreyView& image);

}  // namespace corvane::tryharder
