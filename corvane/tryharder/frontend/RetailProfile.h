#pragma once
// EAN and UPC symbols read from the grey levels between their outer bars, character by character,
// where blur or a low resolution has merged narrow elements so that the edges no longer count the
// symbol's elements.

#include <string>
#include <vector>

namespace corvane::tryharder {

// Appends the module strings of the EAN-13 (and UPC-A), EAN-8 and UPC-E layouts whose characters
// match the samples between `first` and `last`, the outer edges of a stretch's first and last bar
// in samples (sample i is centred on i), read from `first` towards `last`. `elements` is the
// number of elements the edges found there: a layout with fewer is not tried. Nor is one whose
// modules `light` (the lesser light beside the stretch, in samples) holds fewer than
// `quietModules` of, where the line drops a reading without quiet zones anyway.
void ReadRetailProfiles(const std::vector<float>& samples, float first, float last, std::size_t elements,
                        float light, float quietModules, std::vector<std::u16string>& out);

}  // namespace corvane::tryharder
