#pragma once
// Scan lines across the bars of one region of bar-like texture, at the region's own angle.

#include <vector>

#include "tryharder/frontend/BarTexture.h"
#include "tryharder/frontend/LinePlan.h"

namespace corvane::tryharder {

// A region's lines come in two sets: those straight through its middle, which read most
// symbols, and the others, read only where those leave something unread.
enum class RegionLineSet { Middle, Others };

// Lines through the region's centre and beside it along the bars, across the bars at the
// region's angle and a little either side of it (perspective turns a symbol's bars unevenly),
// each long enough for the symbol and its quiet zones; those of `set`, with fresh ids from `ids`.
std::vector<PlannedLine> LinesAcross(const GreyView& image, const BarRegion& region, RegionLineSet set, LineIds& ids);

}  // namespace corvane::tryharder
