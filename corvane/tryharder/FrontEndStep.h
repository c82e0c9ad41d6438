#pragma once
// The fine front end on the grey area: each module string it finds is decoded and offered.

#include "tryharder/Acceptance.h"
#include "tryharder/PlacedImage.h"
#include "tryharder/frontend/BarTexture.h"
#include "tryharder/frontend/LineIds.h"

#include <vector>

namespace corvane::tryharder {

// Reads `placed` with the front end's `level` and offers every decoded reading, stopping once
// one of them leaves the findings complete (as ScanFrontEnd stops). A scan line keeps the front
// end's id (the same line read by two levels is one line).
// `lines` > 0 reads only that many of the level's lines, those nearest the middle; only lines
// running the ways in `directions` (LineDirections) are read.
void OfferFrontEndReadings(const PlacedImage& placed, int level, int lines, unsigned directions,
                           Acceptance& acceptance);

// Reads lines across the bars of each region, at the region's angle: what they saw. With
// `acceptance`, offers every decoded reading, and a region whose reading holds up with every
// character read needs no more of its lines (ScanRegions).
RegionScan ReadRegions(const PlacedImage& placed, const std::vector<BarRegion>& regions, LineIds& ids,
                       Acceptance* acceptance);

}  // namespace corvane::tryharder
