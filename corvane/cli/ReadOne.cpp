/*
 * Reads the symbols in one decoded image, or in an area of it, and gathers them as Found records
 * for the file. With an effort set, it calls the try-harder reader, which returns a results list
 * to free plus a position per result. Otherwise it runs the plain read, whose results are fetched
 * by index afterwards. Either kind of failure gives an outcome with no results and a reason in
 * words.
 */
#include "ReadOne.h"

#include <corvane.h>
#include <corvane_tryharder.h>

#include <memory>
#include <string>

namespace {

// Frees the try-harder results through the library when the owning pointer goes out of scope, on
// every return path.
struct FreeResults {
    void operator()(CorvaneResults* r) const { CorvaneFreeResults(r); }
};

std::string Refusal(int status, const Area& area, const DecodedImage& image)
{
    // Any status other than out of memory is worded as the area not lying inside the image.
    if (status == CorvaneOutOfMemory)
        return "out of memory";
    return "the area " + std::to_string(area.x) + "," + std::to_string(area.y) + "," + std::to_string(area.width) + "," +
           std::to_string(area.height) + " is not inside the " + std::to_string(image.width) + " x " +
           std::to_string(image.height) + " image";
}

}  // namespace

ReadOutcome ReadOne(const std::string& file, const DecodedImage& image, const ReadArguments& a)
{
    CorvaneBitmap bitmap = BitmapOf(image);
    // No area means the whole image: 0, 0, width, height.
    const Area area = a.area.value_or(Area{0, 0, image.width, image.height});
    ReadOutcome out;
    if (a.effort) {
        CorvaneResults* raw = nullptr;
        // Both readers take the area's height before its width.
        const int status = CorvaneReadTryHarder(&bitmap, area.x, area.y, area.height, area.width, *a.effort, &raw);
        const std::unique_ptr<CorvaneResults, FreeResults> results(raw);
        // A failed status or a null list gives no results, only the reason.
        if (status != CorvaneOk || !results)
            return {{}, Refusal(status, area, image)};
        // The loop reads positions[i] as the placement of items[i].
        const CorvanePosition* positions = CorvaneResultPositions(results.get());
        for (int i = 0; i < results->count; ++i) {
            const CorvaneResult& r = results->items[i];
            Placement placed;
            for (std::size_t c = 0; c < placed.corners.size(); ++c)
                placed.corners[c] = {positions[i].corners[c].x, positions[i].corners[c].y};
            placed.angle = positions[i].angle;
            out.found.push_back({file, Utf8(r.type), Utf8(r.text), r.score, placed});
        }
        return out;
    }
    // The plain read reports failure through bitmap.lastStatus rather than through its return, so
    // the count is used only after that check.
    const int count = ReadImage(&bitmap, area.x, area.y, area.height, area.width, a.scanLines, a.rotations);
    if (bitmap.lastStatus != CorvaneOk)
        return {{}, Refusal(bitmap.lastStatus, area, image)};
    for (int i = 0; i < count; ++i)
        out.found.push_back({file, Utf8(GetBarCodeType(i)), Utf8(GetBarCodeValue(i)), GetBarCodeScore(i), std::nullopt});
    return out;
}
