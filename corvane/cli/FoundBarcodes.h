#pragma once
// What corvane-read found, and the two ways it prints it: tab-separated lines or one JSON array.

#include "Utf8.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Where a symbol is, as the try-harder reader measures it (the plain read does not say).
struct Placement {
    std::array<std::array<double, 2>, 4> corners{};  // x, y in bitmap pixels, first bar's start at the top first
    double angle = 0;                                // degrees, counter-clockwise, 0 reads left to right
};

struct Found {
    std::string file, type, value;  // UTF-8
    int score = 0;
    std::optional<Placement> placement;
};

// FILE<TAB>TYPE<TAB>TEXT<TAB>SCORE, one line each.
std::string AsLines(const std::vector<Found>& found);
// [{"file": ..., "type": ..., "value": ..., "score": ...}, ...], with "position": [[x, y] x 4]
// and "angle" after the score for placed results.
std::string AsJson(const std::vector<Found>& found);
