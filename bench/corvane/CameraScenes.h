#pragma once
// Camera photographs without a barcode, at the sizes phones take them (about 1800 x 1200):
// wood, cloth and foliage, a printed page, a shop shelf and the face of a box, seen through a
// hand-held camera (a slightly oblique view, uneven light and vignetting, blur, noise, JPEG).

#include "Plane.h"
#include "Readers.h"

#include <cstddef>
#include <random>

namespace bench {

using SceneDrawer = Plane (*)(int width, int height, std::mt19937& rng);

struct SceneKind {
    const char* name;
    SceneDrawer draw;  // the scene as it lies before the camera, 0 (black) to 255 (white)
};

Plane Wood(int width, int height, std::mt19937& rng);
Plane Fabric(int width, int height, std::mt19937& rng);
Plane Foliage(int width, int height, std::mt19937& rng);
Plane TextPage(int width, int height, std::mt19937& rng);
Plane Shelf(int width, int height, std::mt19937& rng);
Plane BoxFace(int width, int height, std::mt19937& rng);

constexpr SceneKind kSceneKinds[] = {
    {"wood", Wood}, {"fabric", Fabric}, {"foliage", Foliage}, {"text page", TextPage}, {"shelf", Shelf}, {"box face", BoxFace},
};
constexpr std::size_t kSceneKindCount = std::size(kSceneKinds);

// One photograph of scene kind `kind` (an index into kSceneKinds).
Grey PhotographScene(std::size_t kind, std::mt19937& rng);

}  // namespace bench
