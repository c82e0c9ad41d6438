#include "tryharder/frontend/RegionLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace corvane::tryharder {

namespace {

// Where the lines cross the region, as shares of its height along the bars from its centre, and
// their angle from the region's. A region's direction is the mean of its tiles' and within a
// degree or two of the bars' own; a line through the middle of a symbol crosses every bar at
// that, and the lines beside it read a symbol whose middle is spoilt by glare or a crease.
// The middle lines are also read with edges between extremes, which blur does not swallow.
struct Offset {
    float along;
    float degrees;
    bool betweenExtremes = false;
};
constexpr Offset kOffsets[] = {
    {0.0f, 0.0f},         {0.0f, 0.0f, true}, {-0.25f, 0.0f}, {0.25f, 0.0f},        {0.0f, -3.0f},
    {0.0f, 3.0f},         {-0.4f, 0.0f},      {0.4f, 0.0f},   {-0.25f, 0.0f, true}, {0.25f, 0.0f, true},
};
// The middle set: the line through the centre with either edge finder. On the real photographs
// they read two thirds of what all ten read, for a fifth of the cost.
constexpr std::size_t kMiddleLines = 2;
// Lines this close to a row or column, in degrees, are read as rows and columns.
constexpr float kSquareDegrees = 1.0f;
// Pixels added beyond the region at each end: the region ends with its last tile of bars, and
// the quiet zone and a bar the map missed lie beyond.
constexpr float kReach = 32.0f;

// The part of the line at `degrees` through (cx, cy) within `half` pixels of it, inside the image.
ScanLineGeometry Segment(const GreyView& image, float cx, float cy, float degrees, float half)
{
    ScanLineGeometry line = LineThrough(image, cx, cy, degrees);
    if (line.length <= 1)
        return line;
    const float centre = (cx - line.x) * line.dx + (cy - line.y) * line.dy;
    const float first = std::max(0.0f, std::floor(centre - half));
    const float last = std::min(static_cast<float>(line.length - 1), std::ceil(centre + half));
    line.x += first * line.dx;
    line.y += first * line.dy;
    line.length = last > first ? static_cast<int>(last - first) + 1 : 0;
    return line;
}

}  // namespace

std::vector<PlannedLine> LinesAcross(const GreyView& image, const BarRegion& region, RegionLineSet set, LineIds& ids)
{
    const std::span<const Offset> all(kOffsets);
    const std::span<const Offset> offsets =
        set == RegionLineSet::Middle ? all.first(kMiddleLines) : all.subspan(kMiddleLines);
    std::vector<PlannedLine> out;
    const double radians = region.degrees * std::numbers::pi / 180.0;
    const float alongX = static_cast<float>(-std::sin(radians));
    const float alongY = static_cast<float>(std::cos(radians));
    const float half = region.length + kReach;
    for (const Offset& o : offsets) {
        PlannedLine line;
        line.degrees = region.degrees + o.degrees;
        // Within a degree of a row or column, a line is read as the front end reads its rows and
        // columns: it enters a symbol through its bars' tops no more than they do, and the tilted
        // lines' stricter rules would leave its reading to the costlier levels after it.
        line.angled = std::fabs(std::remainder(line.degrees, 90.0f)) > kSquareDegrees;
        const float shift = o.along * region.height;
        line.geometry = Segment(image, region.cx + shift * alongX, region.cy + shift * alongY, line.degrees, half);
        if (line.geometry.length <= 1)
            continue;
        line.edgeOptions.betweenExtremes = o.betweenExtremes;
        // The map found bars here: a blurred retail symbol is worth reading from its grey levels,
        // where it has the quiet zones that a tilted line's reading needs.
        line.edgeOptions.retailProfiles = true;
        line.edgeOptions.profileQuiet = static_cast<float>(kQuietZoneModules);
        line.id = ids.Fresh();
        out.push_back(line);
    }
    return out;
}

}  // namespace corvane::tryharder
