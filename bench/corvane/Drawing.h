#pragma once
// Painting on a Plane: the random draws, shapes, smooth noise and text that the pictures without
// a barcode are made of.

#include "Plane.h"

#include <cstdint>
#include <random>
#include <string>

namespace bench {

double Uniform(std::mt19937& rng, double lo, double hi);
int Int(std::mt19937& rng, int lo, int hi);

// Paints a rectangle with `value`, its edge pixels in proportion to how much it covers them.
void FillRect(Plane& p, double x0, double y0, double x1, double y1, float value);
// An ellipse turned by `angle` (radians), its edge smoothed over about a pixel.
void FillEllipse(Plane& p, double cx, double cy, double rx, double ry, double angle, float value);
// The picture turned about its centre; what comes from outside repeats the border.
Plane Turn(const Plane& p, double angle);

// Value noise on a lattice of unit spacing, -1..1, the same for the same seed and point.
float LatticeNoise(double x, double y, std::uint32_t seed);
// `octaves` of it, each twice as fine and half as strong as the one before, kept to -1..1.
float FractalNoise(double x, double y, int octaves, std::uint32_t seed);

// Words of letters, digits and punctuation, about `letters` characters in all.
std::string RandomWords(std::mt19937& rng, int letters);
// A line of text in stb's bitmap font from (x, y), `scale` pixels a font unit, strokes widened
// by `bold` pixels; returns the width drawn. A capital is about 7 units high.
double DrawText(Plane& p, double x, double y, double scale, const std::string& text, float ink, double bold = 0);

}  // namespace bench
