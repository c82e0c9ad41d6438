#pragma once
// The parts of a picture the steps that read a whole picture again are given: where the bar map
// found bars, with room around them for their quiet zones.

#include "tryharder/PlacedImage.h"
#include "tryharder/frontend/BarTexture.h"

#include <vector>

namespace corvane::tryharder {

// A box around each region, boxes that overlap merged into one; the whole of `grey` when they
// cover most of it, or nothing when there is no region. Each part is a copy placed on the
// caller's bitmap, numbered from 1 (0 is the whole picture).
std::vector<PlacedImage> AreasAround(const PlacedImage& grey, const std::vector<BarRegion>& regions);

}  // namespace corvane::tryharder
