#include "CameraScenes.h"

#include "Drawing.h"
#include "SurfaceMap.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

struct Size {
    int width, height;
};

// What phone cameras and their downscaled copies give, landscape and portrait.
constexpr Size kCameraSizes[] = {{1800, 1200}, {1200, 1800}, {1920, 1080}, {1600, 1200}, {2000, 1500}};

// The scene seen through a hand-held camera: turned a few degrees and slightly oblique, a little
// magnified so that the frame stays on the scene, under light that falls off across the picture
// and towards the corners.
Plane View(const Plane& scene, std::mt19937& rng)
{
    const int w = scene.width, h = scene.height;
    const double half = std::max(w, h) / 2.0;
    const SurfaceMap view(0, Uniform(rng, -0.06, 0.06), Uniform(rng, 0.02, 0.08), half, rng);
    const double zoom = 1.15;
    const double slope = Uniform(rng, 0, 0.35), slopeAngle = Uniform(rng, 0, 6.3);
    const double vignette = Uniform(rng, 0.1, 0.35), exposure = Uniform(rng, 0.8, 1.05);
    Plane out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
            const Point at = view.Inverse({dx, dy});
            const float value = scene.Sample(static_cast<float>(at.x / zoom + w / 2.0 - 0.5), static_cast<float>(at.y / zoom + h / 2.0 - 0.5));
            const double r2 = (dx * dx + dy * dy) / (half * half);
            const double light = exposure * (1 - vignette * r2) * (1 - slope * (0.5 + 0.5 * (std::cos(slopeAngle) * dx + std::sin(slopeAngle) * dy) / half));
            out.at(x, y) = static_cast<float>(value * light);
        }
    return out;
}

}  // namespace

Grey PhotographScene(std::size_t kind, std::mt19937& rng)
{
    const Size size = kCameraSizes[static_cast<std::size_t>(Int(rng, 0, static_cast<int>(std::size(kCameraSizes)) - 1))];
    Plane photo = View(kSceneKinds[kind].draw(size.width, size.height, rng), rng);
    if (Int(rng, 0, 4) == 0)  // a shaky hand
        MotionBlur(photo, Uniform(rng, 1, 4), Uniform(rng, 0, 3.1416));
    GaussianBlur(photo, Uniform(rng, 0.5, 1.3));
    AddNoise(photo, Uniform(rng, 1.5, 5), rng);
    return JpegRoundTrip(ToGrey(photo), Int(rng, 70, 92));
}

}  // namespace bench
