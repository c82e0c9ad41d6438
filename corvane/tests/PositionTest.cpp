// Where the try-harder reader says a symbol is: corners and angle against where it was drawn.

#include "WarpedSymbol.h"
#include "corvane_tryharder.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <memory>
#include <thread>

namespace corvane {
namespace {

struct FreeResults {
    void operator()(CorvaneResults* r) const { CorvaneFreeResults(r); }
};

struct Drawn {
    int symbology;
    const char* data;
    const char16_t* text;
    double clockwise;  // as drawn: degrees turned clockwise as seen
    int effort;        // the lowest that reads it
    bool sharp;        // black on white, unblurred, whole pixels a module (effort 0 reads only these)
};

// Upright, turned each quarter, tilted a little and turned 37 degrees, through the band reader
// and the front end. Add a row to try another angle.
constexpr Drawn kDrawn[] = {
    {BARCODE_CODE128, "Where-128", u"Where-128", 0, 2, false},
    {BARCODE_EANX, "590123412345", u"5901234123457", 90, 2, false},  // guard bars longer than the rest
    {BARCODE_CODE39, "WHERE39", u"WHERE39", 180, 1, false},
    {BARCODE_UPCA, "01234567890", u"0012345678905", 270, 0, true},
    {BARCODE_CODE128, "Tilt-128", u"Tilt-128", 8, 3, false},
    {BARCODE_C25INTER, "12345678", u"12345678", -6, 3, false},
    {BARCODE_CODE39, "TURN37", u"TURN37", 37, 3, false},
    {BARCODE_EANX, "400638133393", u"4006381333931", 217, 3, false},
};

// Within two pixels of the drawn corners; the angle within a degree.
constexpr double kCornerSlack = 2.0;
constexpr double kAngleSlack = 1.0;

TEST(Position, CornersAndAngleAreWhereTheSymbolWasDrawn)
{
    for (const Drawn& d : kDrawn) {
        SCOPED_TRACE(testing::Message() << d.data << " at " << d.clockwise << " degrees, effort " << d.effort);
        test::Warp warp;
        warp.degrees = d.clockwise;
        warp.pixelsPerModule = 3;
        if (d.sharp) {
            warp.pixelsPerModule = 2;
            warp.blur = 0;
            warp.dark = 0;
            warp.light = 255;
        }
        test::Corners drawn;
        auto page = test::WarpedSymbol(d.symbology, d.data, warp, 40, &drawn);
        const CorvaneBitmap bitmap = page.Bitmap();
        CorvaneResults* raw = nullptr;
        ASSERT_EQ(CorvaneReadTryHarder(&bitmap, 0, 0, bitmap.height, bitmap.width, d.effort, &raw), CorvaneOk);
        const std::unique_ptr<CorvaneResults, FreeResults> results(raw);
        const CorvanePosition* positions = CorvaneResultPositions(results.get());
        int found = 0;
        for (int i = 0; i < results->count; ++i) {
            if (std::u16string(results->items[i].text) != d.text)
                continue;
            ++found;
            const CorvanePosition& p = positions[i];
            for (int c = 0; c < 4; ++c)
                EXPECT_LE(std::hypot(p.corners[c].x - drawn[c].first, p.corners[c].y - drawn[c].second), kCornerSlack)
                    << "corner " << c << " at " << p.corners[c].x << ", " << p.corners[c].y << ", drawn at "
                    << drawn[c].first << ", " << drawn[c].second;
            const double angle = std::fmod(360.0 - d.clockwise + 360.0, 360.0);
            const double off = std::abs(std::remainder(p.angle - angle, 360.0));
            EXPECT_LE(off, kAngleSlack) << "angle " << p.angle << ", drawn at " << angle;
            EXPECT_GE(p.angle, 0.0);
            EXPECT_LT(p.angle, 360.0);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST(Position, MeasuredWhenFirstAskedForFromTheListsOwnCopyOnceForAllThreads)
{
    // Positions asked for after the caller has painted over the picture, from two threads at
    // once, against those asked for right after a read of the same picture.
    test::Warp warp;
    warp.degrees = 37;
    warp.pixelsPerModule = 3;
    const auto read = [&](bool paintOver, std::vector<const CorvanePosition*>& asked) {
        auto page = test::WarpedSymbol(BARCODE_CODE39, "TURN37", warp, 40);
        const CorvaneBitmap bitmap = page.Bitmap();
        CorvaneResults* raw = nullptr;
        EXPECT_EQ(CorvaneReadTryHarder(&bitmap, 0, 0, bitmap.height, bitmap.width, 3, &raw), CorvaneOk);
        std::unique_ptr<CorvaneResults, FreeResults> results(raw);
        if (paintOver)
            page.Fill(0, 0, page.Width(), page.Height(), 255);
        asked.assign(2, nullptr);
        std::thread other([&] { asked[1] = CorvaneResultPositions(results.get()); });
        asked[0] = CorvaneResultPositions(results.get());
        other.join();
        EXPECT_EQ(asked[0], asked[1]);
        return results;
    };
    std::vector<const CorvanePosition*> now, later;
    const auto first = read(false, now);
    const auto second = read(true, later);
    ASSERT_EQ(first->count, 1);
    ASSERT_EQ(second->count, 1);
    ASSERT_NE(now[0], nullptr);
    ASSERT_NE(later[0], nullptr);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(now[0]->corners[c].x, later[0]->corners[c].x) << c;
        EXPECT_EQ(now[0]->corners[c].y, later[0]->corners[c].y) << c;
    }
    EXPECT_EQ(now[0]->angle, later[0]->angle);
}

}  // namespace
}  // namespace corvane
