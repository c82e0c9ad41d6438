/*
 * Wraps Corvane's try-harder read as a Reader: the grey page is passed as an 8-bit bitmap over its
 * own pixels, and the results are freed when the lambda returns. When positions are asked for and
 * a page has results but no positions, the page counts as read with nothing found.
 */
#include "Readers.h"
#include "Utf8.h"

#include "corvane_tryharder.h"

#include <memory>

namespace bench {

Reader TryHarderReader(int effort, bool positions)
{
    return [effort, positions](Grey& page) {
        const CorvaneBitmap bitmap{page.width, page.height, page.width, CorvanePixelFormat8bppGray, page.pixels.data(), CorvaneOk};
        CorvaneResults* raw = nullptr;
        CorvaneReadTryHarder(&bitmap, 0, 0, page.height, page.width, effort, &raw);
        const std::unique_ptr<CorvaneResults, decltype(&CorvaneFreeResults)> results(raw, &CorvaneFreeResults);
        if (positions && results && results->count > 0 && CorvaneResultPositions(results.get()) == nullptr)
            return std::vector<Decoded>{};
        std::vector<Decoded> found;
        // With no results the loop never runs and the list stays empty.
        for (int i = 0; results && i < results->count; ++i)
            found.push_back({Utf8(results->items[i].text), results->items[i].score});
        return found;
    };
}

}  // namespace bench
