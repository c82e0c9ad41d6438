#pragma once
// Which scan lines each front-end level reads, cheapest first.

#include <iterator>
#include <vector>

#include "tryharder/FrontEnd.h"
#include "tryharder/frontend/EdgeFinder.h"
#include "tryharder/frontend/LineIds.h"
#include "tryharder/frontend/LineSampler.h"

namespace corvane::tryharder {

struct PlannedLine {
    ScanLineGeometry geometry;
    int across = 3;  // pixels averaged across the line
    EdgeOptions edgeOptions;
    LineId id = 0;
    bool angled = false;
    float degrees = 0;  // from the rows, as LineThrough takes it
};

// The lines one pass of a level lays over the picture.
enum class LineSet {
    Straight,  // rows and columns every 1/12 of the picture, from the centre out
    Between,   // the rows and columns halfway between those
    Tilted,    // lines tilted 8, 16 and 24 degrees either way from rows and columns
};

struct LinePass {
    int level;
    LineSet set;
    bool betweenExtremes;  // edges between extremes, which survive blur, instead of the local threshold
    int across;            // pixels averaged across each line
    bool noiseFloor;       // edges only above the line's own noise
    bool retailProfiles = false;  // EAN and UPC also read from the grey levels, where blur merged elements
};

// Pixels averaged across a line of level 4. Noise and JPEG blocks vary from row to row while bars
// run on; seven keep a symbol of the usual height inside the band on a tilt of a few degrees.
inline constexpr int kWideAcross = 7;

// Level 1: rows and columns, sparse, against a local threshold. Level 2: the same with edges
// between extremes, and the rows and columns between them. Level 3: tilted lines; interpolation
// already averages neighbours, so they take one pixel across, a third of the time. Level 4, for
// noise: the rows and columns of level 2 through a wider band with either edge finder, with edges
// above the line's own noise. Level 5, for noise on a tilt: the tilted lines of level 3 across
// three pixels, likewise above the noise; the lines across the bar map's regions read most tilted
// symbols first, so the ladder keeps this level for where they decoded something. The lines of
// level 2, whose edges blur does not swallow, also read retail symbols from their grey levels: a
// blurred symbol that level 1 cannot read is most often read there.
inline constexpr LinePass kLinePasses[] = {
    {1, LineSet::Straight, false, 3, false},
    {2, LineSet::Straight, true, 3, false, true},
    {2, LineSet::Between, true, 3, false, true},
    {3, LineSet::Tilted, false, 1, false},
    {4, LineSet::Straight, false, kWideAcross, true},
    {4, LineSet::Straight, true, kWideAcross, true},
    {4, LineSet::Between, false, kWideAcross, true},
    {4, LineSet::Between, true, kWideAcross, true},
    {5, LineSet::Tilted, false, 3, true},
};

// The level of wide rows and columns, for noise.
inline constexpr int kWideLevel = 4;

inline constexpr int kFrontEndLevels = std::rbegin(kLinePasses)->level;

// The lines of `level`, its passes in order, each from the centre outwards. A line keeps its id
// at every level that reads it.
std::vector<PlannedLine> PlanLines(const GreyView& image, int level);

}  // namespace corvane::tryharder
