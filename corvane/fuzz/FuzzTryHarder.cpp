// libFuzzer target: CorvaneReadTryHarder on arbitrary bitmaps, strides, pixel formats, areas and
// efforts. Nothing may crash, leak or overrun; a call succeeds exactly when its arguments are
// valid; every result and its position is whole; effort 0 gives exactly what ReadImage gives.
// The bar map and the lines across its regions also run on the pixels directly, with one more
// region whose angle byte 11 chooses, so that every angle is read whatever the map finds.
#include "FuzzBitmap.h"
#include "corvane_tryharder.h"
#include "reader/OwnedBitmap.h"
#include "reader/ScanDriver.h"
#include "tryharder/FrontEnd.h"
#include "tryharder/frontend/BarTexture.h"
#include "tryharder/frontend/LineIds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::size_t kHeader = 12;

std::size_t Length(const char16_t* text)
{
    std::size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Every region lies inside the picture and says which way its bars run; every reading lies on
// the picture.
void ReadRegionsDirectly(const std::uint8_t* pixels, int width, int height, int stride, std::uint8_t angle)
{
    using namespace corvane::tryharder;
    const GreyView view{pixels, width, height, stride};
    std::vector<BarRegion> regions = FindBarRegions(view);
    for (const BarRegion& r : regions)
        if (!(r.cx >= 0 && r.cx <= width && r.cy >= 0 && r.cy <= height && r.degrees >= 0 && r.degrees <= 180 &&
              r.length > 0 && r.height > 0))
            __builtin_trap();
    BarRegion extra;
    extra.cx = 0.5f * static_cast<float>(width);
    extra.cy = 0.5f * static_cast<float>(height);
    extra.degrees = static_cast<float>(angle) * 180.0f / 256.0f;
    extra.length = static_cast<float>(width);
    extra.height = static_cast<float>(height);
    regions.push_back(extra);
    LineIds ids;
    ScanRegions(view, regions, ids, [&](const LineRead& read) {
        for (const float v : {read.x0, read.x1})
            if (!(v >= -1 && v <= static_cast<float>(width) + 1))
                __builtin_trap();
        for (const float v : {read.y0, read.y1})
            if (!(v >= -1 && v <= static_cast<float>(height) + 1))
                __builtin_trap();
        return false;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return 0;
    auto [width, height, format, stride, x, y, areaWidth, areaHeight, pixels] =
        corvane::fuzz::BitmapFromBytes(data, size, kHeader, 160);
    const int effort = static_cast<int>(data[8] % 6) - 1;  // one below and one above the range
    const bool nullPixels = data[9] == 0xFF;
    const bool nullResults = data[10] == 0xFF;

    const CorvaneBitmap bitmap{width, height, stride, format, nullPixels ? nullptr : pixels.data(), CorvaneOk};
    CorvaneResults* results = nullptr;
    const int rc = CorvaneReadTryHarder(&bitmap, x, y, areaHeight, areaWidth, effort, nullResults ? nullptr : &results);
    const bool valid = !nullResults && effort >= CORVANE_EFFORT_MIN && effort <= CORVANE_EFFORT_MAX &&
                       corvane::IsValidArea(bitmap, x, y, areaWidth, areaHeight);
    if ((rc == CorvaneOk) != valid || (rc == CorvaneOk) != (results != nullptr))
        __builtin_trap();
    if (format == CorvanePixelFormat8bppGray && !nullPixels)
        ReadRegionsDirectly(pixels.data(), width, height, stride, data[11]);
    if (results == nullptr)
        return 0;

    using Record = std::tuple<std::u16string, std::u16string, int>;
    std::vector<Record> found;
    const CorvanePosition* positions = CorvaneResultPositions(results);
    for (int i = 0; i < results->count; ++i) {
        const CorvaneResult& r = results->items[i];
        if (r.score < 60 || r.score > 100 || r.step < CorvaneStepBands || r.step > CorvaneStepAngled ||
            Length(r.type) == 0 || Length(r.text) == 0)
            __builtin_trap();
        // Every corner inside the area read (NaN fails these too), the angle below a full turn.
        for (const CorvanePoint& c : positions[i].corners)
            if (!(c.x >= x && c.x <= x + areaWidth && c.y >= y && c.y <= y + areaHeight))
                __builtin_trap();
        if (!(positions[i].angle >= 0 && positions[i].angle < 360))
            __builtin_trap();
        found.emplace_back(r.type, r.text, r.score);
    }
    CorvaneFreeResults(results);

    if (effort == 0) {
        CorvaneBitmap copy = bitmap;
        corvane::ReadContext context;
        corvane::ReadImageInto(context, &copy, x, y, areaHeight, areaWidth, 20, 3);
        std::vector<Record> expected;
        for (const auto& r : context.barcodes)
            expected.emplace_back(r.typeName, r.value, r.score);
        if (found != expected)
            __builtin_trap();
    }
    return 0;
}
