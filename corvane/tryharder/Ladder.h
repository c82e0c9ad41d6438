#pragma once
// The try-harder read: the steps each effort takes, cheapest first, and the loop that runs them
// until the results cannot get better.

#include "corvane.h"
#include "tryharder/Findings.h"
#include "tryharder/GreyImage.h"

#include <vector>

namespace corvane::tryharder {

// How a prepared copy of the area is made before the band reader reads it.
enum class Preparation {
    Grey,            // the area as it is
    GlobalStretch,   // dark and light levels of the whole area to black and white
    LocalStretch,    // the same per region, for uneven light
    SharpStretch,    // local stretch of a sharpened copy, for blur
};

struct LadderStep {
    // Prepared: the band reader on a prepared copy; FrontEnd: a front-end level over the whole
    // area; Map: the bar map of the area and the lines across the bars of each region it found,
    // after which nothing runs when it found no bars, and the steps that read the whole area
    // read only around the regions they can still help with.
    enum Kind { Prepared, FrontEnd, Map } kind = Prepared;
    Preparation preparation = Preparation::Grey;  // Prepared: the copy read
    int scanLines = 20;                           // Prepared: bands per orientation
    int level = 1;                                // FrontEnd: its level
    int lines = 0;                                // FrontEnd: only this many of its lines; 0 all
    // After the map: only over the parts holding a region where a line across it decoded a
    // text, whether it held up or not.
    bool afterDecoding = false;
    // Map: the lines across the regions offer what they read; otherwise they only tell where the
    // steps after them read.
    bool offers = false;
};

// What one read did, for telling how much a picture cost without timing it.
struct StepCounts {
    int regions = 0;        // regions of bar-like texture the map found
    int regionLines = 0;    // lines read across them
    long areaPixels = 0;    // pixels of the parts around them that the later steps read
    int frontEndSteps = 0;  // front-end levels read over the whole area or parts of it
    int bandSteps = 0;      // copies the band reader read, of the whole area or parts of it
    int bandPasses = 0;     // orientations it read them in, over all copies and parts
};

// The steps of `effort` (1..CORVANE_EFFORT_MAX) in the order they run; each effort's steps
// include those of the effort below.
std::vector<LadderStep> StepsFor(int effort);

// The area (valid) read exactly as ReadImage(bitmap, x, y, height, width, 20, 3) reads it.
std::vector<Finding> ReadAsBands(const CorvaneBitmap& bitmap, int x, int y, int height, int width);

// The area (valid) read by `steps`, keeping only readings that hold up; stops once the findings
// are complete (a walk of front-end lines soon after the line that completes them, as
// ScanFrontEnd stops), or after the bar map when it finds no bar-like texture. `counts`, when
// given, says what ran; `area`, when given, receives the area's grey copy that the steps read.
// May throw std::bad_alloc.
std::vector<Finding> ReadWithSteps(const CorvaneBitmap& bitmap, int x, int y, int height, int width,
                                   const std::vector<LadderStep>& steps, StepCounts* counts = nullptr,
                                   GreyImage* area = nullptr);

}  // namespace corvane::tryharder
