// The bar map: a region across the bars of a symbol at any angle and module width, read by the
// lines across it; none on pictures without bars; and the ids lines take.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SyntheticImage.h"
#include "ZintModules.h"
#include "decoders/DecoderDispatch.h"
#include "tryharder/FrontEnd.h"
#include "tryharder/frontend/BarTexture.h"
#include "tryharder/frontend/LineIds.h"

namespace corvane::tryharder {
namespace {

using test::GreyImage;
using test::Print;

float DegreesApart(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 180.0f);
    return std::min(d, 180.0f - d);
}

TEST(BarTexture, ARegionRunsAcrossTheBarsAtTheirAngleAndItsLinesReadTheSymbol)
{
    const std::u16string modules = corvane::test::EncodeWithZint(BARCODE_EANX, "590123412345").modules;
    struct Case {
        float degrees;
        float moduleWidth;
        float blur;
    };
    const Case cases[] = {{0, 2.0f, 0}, {37, 2.0f, 0.6f}, {90, 1.4f, 0}, {143, 2.6f, 0.8f}, {200, 4.5f, 0}, {-71, 3.2f, 0}};
    for (const Case& c : cases) {
        Print print;
        print.moduleWidth = c.moduleWidth;
        print.barHeight = static_cast<int>(40 * c.moduleWidth);
        print.tiltDegrees = c.degrees;
        print.blurSigma = c.blur;
        print.noise = 4;
        print.margin = 30;
        const GreyImage image = test::PrintSymbol(modules, false, print);
        const std::vector<BarRegion> regions = FindBarRegions(image.View());
        ASSERT_FALSE(regions.empty()) << c.degrees;
        const BarRegion& r = regions.front();
        EXPECT_LT(DegreesApart(r.degrees, c.degrees), 4.0f) << c.degrees << ": " << r.degrees;
        EXPECT_LT(std::hypot(r.cx - image.width / 2.0f, r.cy - image.height / 2.0f), 16.0f) << c.degrees;
        EXPECT_GT(r.length, 0.7f * c.moduleWidth * static_cast<float>(modules.size())) << c.degrees;
        LineIds ids;
        std::set<std::u16string> texts;
        // Every text decoded is the symbol's (lines near a row or column also pass on stretches
        // that decode to nothing, as rows and columns do).
        const RegionScan scan = ScanRegions(image.View(), regions, ids, [&](const LineRead& read) {
            if (const std::u16string text = DecodeModuleString(read.modules).text; !text.empty())
                texts.insert(text);
            return false;  // every line
        });
        EXPECT_GT(scan.stretches.front(), 0) << c.degrees;
        EXPECT_EQ(texts, std::set<std::u16string>{u"5901234123457"}) << c.degrees;
    }
}

TEST(BarTexture, NoRegionWithoutBars)
{
    std::mt19937 rng(7);
    const auto picture = [&](int kind) {
        GreyImage image{640, 480, std::vector<std::uint8_t>(640 * 480, 200)};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t& p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
                if (kind == 1)  // noise
                    p = static_cast<std::uint8_t>(std::uniform_int_distribution(40, 220)(rng));
                else if (kind == 2)  // the edge of a box
                    p = x > 300 && y > 100 ? 40 : 200;
                else if (kind == 3)  // a checkerboard: edges both ways
                    p = ((x / 6) + (y / 6)) % 2 ? 40 : 200;
                else if (kind == 4)  // three parallel rules, as on a form
                    p = (x % 40 < 3 && x < 120) ? 40 : 200;
            }
        return image;
    };
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_TRUE(FindBarRegions(picture(kind).View()).empty()) << kind;
}

TEST(LineIds, NoTwoKindsOfLineShareAnId)
{
    LineIds ids;
    const std::vector<LineId> all = {
        LineIds::Row(0),          LineIds::Row(7),          LineIds::Column(0),
        LineIds::Column(7),       LineIds::Tilted(0, false, 7), LineIds::Tilted(0, true, 7),
        LineIds::Tilted(5, true, 7), LineIds::Band(0, 7),   LineIds::Band(3, 7),
        LineIds::Band(1, 0),      LineIds::InArea(LineIds::Row(7), 1), LineIds::InArea(LineIds::Band(3, 7), 2),
        ids.Fresh(),              ids.Fresh(),              LineIds::InArea(LineIds::Row(16383), 4095),
    };
    EXPECT_EQ(std::set<LineId>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(LineIds::Row(7), LineIds::Row(7));  // the same row at another level keeps its id
}

}  // namespace
}  // namespace corvane::tryharder
