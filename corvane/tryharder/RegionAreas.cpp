#include "tryharder/RegionAreas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::tryharder {

namespace {

// Room added around a region: across its bars for the quiet zones and for bars the map missed
// at its ends, along them for the band reader, whose bands need rows either side.
constexpr double kAcrossShare = 0.4;
constexpr double kAlongShare = 0.3;
constexpr double kMinRoom = 24.0;
// Parts covering more than this share of the picture are not worth cutting out.
constexpr double kWholeShare = 0.6;

struct Box {
    int x0, y0, x1, y1;  // x1, y1 past the end

    long Area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxAround(const BarRegion& r, int width, int height)
{
    const double radians = r.degrees * std::numbers::pi / 180.0;
    const double ux = std::cos(radians), uy = std::sin(radians);
    const double across = 0.5 * r.length + std::max(kMinRoom, kAcrossShare * r.length);
    const double along = 0.5 * r.height + std::max(kMinRoom, kAlongShare * r.height);
    const double halfX = std::fabs(ux) * across + std::fabs(uy) * along;
    const double halfY = std::fabs(uy) * across + std::fabs(ux) * along;
    const auto clampTo = [](double v, int size) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size))); };
    return {clampTo(std::floor(r.cx - halfX), width), clampTo(std::floor(r.cy - halfY), height),
            clampTo(std::ceil(r.cx + halfX), width), clampTo(std::ceil(r.cy + halfY), height)};
}

}  // namespace

std::vector<PlacedImage> AreasAround(const PlacedImage& grey, const std::vector<BarRegion>& regions)
{
    const int width = grey.image.width, height = grey.image.height;
    std::vector<Box> boxes;
    for (const BarRegion& r : regions) {
        Box box = BoxAround(r, width, height);
        if (box.x1 <= box.x0 || box.y1 <= box.y0)
            continue;
        // Merged with every box it meets, until it meets none.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = boxes.begin(); it != boxes.end(); ++it)
                if (it->Meets(box)) {
                    box = {std::min(box.x0, it->x0), std::min(box.y0, it->y0), std::max(box.x1, it->x1),
                           std::max(box.y1, it->y1)};
                    boxes.erase(it);
                    merged = true;
                    break;
                }
        }
        boxes.push_back(box);
    }
    std::vector<PlacedImage> areas;
    if (boxes.empty())
        return areas;
    long covered = 0;
    for (const Box& b : boxes)
        covered += b.Area();
    if (static_cast<double>(covered) > kWholeShare * static_cast<double>(width) * height) {
        areas.push_back(grey);
        return areas;
    }
    for (const Box& b : boxes) {
        PlacedImage part{GreyImage(b.x1 - b.x0, b.y1 - b.y0), grey.originX + b.x0, grey.originY + b.y0,
                         static_cast<int>(areas.size()) + 1};
        for (int y = b.y0; y < b.y1; ++y)
            std::copy_n(grey.image.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + b.x0), b.x1 - b.x0,
                        &part.image.At(0, y - b.y0));
        areas.push_back(std::move(part));
    }
    return areas;
}

}  // namespace corvane::tryharder
