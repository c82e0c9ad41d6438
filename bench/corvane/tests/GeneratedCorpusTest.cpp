// The generated corpus draws what it claims: label geometry that can be undone, real symbols that
// readers read when nothing spoils them, and conditions inside each class's ranges.
#include "LabelPhoto.h"
#include "PhotoClasses.h"
#include "Readers.h"
#include "SurfaceMap.h"
#include "Timing.h"
#include "Symbologies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench {
namespace {

// Clean labels at a fractional module width: every symbology must come out as the text zint
// encoded, read by Corvane, and by ZBar and ZXing-C++ where they read the symbology. A fault in
// the module order, the conventions or the quiet zones shows here as a miss.
TEST(GeneratedCorpus, CleanLabelsOfEverySymbologyAreRead)
{
    const Reader zbar = ZBarReader();
    const Reader zxing = ZXingReader(true);
    for (const Symbology& s : kSymbologies) {
        SCOPED_TRACE(s.name);
        Symbol symbol;
        std::string error;
        ASSERT_TRUE(EncodeSymbol(s, s.data, symbol, error)) << error;
        ASSERT_FALSE(symbol.modules.empty());
        EXPECT_EQ(symbol.modules.front(), 1);
        EXPECT_EQ(symbol.modules.back(), 1);
        PhotoConditions clean;
        clean.surface.module = 3.4;
        clean.camera.noise = 1;
        std::mt19937 rng(3);
        Grey page = PhotographLabel(symbol, clean, rng);
        const auto has = [](const std::vector<Decoded>& found, const std::string& text) {
            return std::any_of(found.begin(), found.end(), [&](const Decoded& d) { return d.text == text; });
        };
        EXPECT_TRUE(has(ReadWithCorvane(page), Expected(symbol.zintText, s.corvane))) << symbol.zintText;
        if (s.peersRead) {
            EXPECT_TRUE(has(zbar(page), Expected(symbol.zintText, s.zbar))) << symbol.zintText;
            EXPECT_TRUE(has(Isolated(zxing, page, 1).found, Expected(symbol.zintText, s.zxing))) << symbol.zintText;
        }
    }
}

// Brightness at a point of the picture (pixel centres at half-integers), bilinear.
double Brightness(const Grey& page, Point at)
{
    const double x = std::clamp(at.x - 0.5, 0.0, page.width - 1.001), y = std::clamp(at.y - 0.5, 0.0, page.height - 1.001);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const double fx = x - x0, fy = y - y0;
    const auto px = [&](int dx, int dy) { return static_cast<double>(page.pixels[static_cast<std::size_t>(y0 + dy) * page.width + x0 + dx]); };
    return (px(0, 0) * (1 - fx) + px(1, 0) * fx) * (1 - fy) + (px(0, 1) * (1 - fx) + px(1, 1) * fx) * fy;
}

Point Between(Point a, Point b, double f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

// A label drawn at a given angle lies where its placement says: read along the middle of its
// bars from the first corner's side, every module is a bar or a space as encoded, and the quiet
// zones are light. A sign or unit slip in the angle, or corners in the wrong order, fails here.
TEST(GeneratedCorpus, LabelsLieAtTheAngleAndCornersTheirPlacementGives)
{
    struct Case {
        double degrees;
        double perspective;
        std::size_t symbology;  // into kSymbologies
    } const cases[] = {{0, 0, 2}, {37, 0, 4}, {90, 0, 0}, {143, 0, 6}, {215, 0, 3}, {318, 0, 8}, {200, 0.1, 4}, {65, 0.12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, perspective " << c.perspective);
        const Symbology& s = kSymbologies[c.symbology];
        Symbol symbol;
        std::string error;
        ASSERT_TRUE(EncodeSymbol(s, s.data, symbol, error)) << error;
        PhotoConditions clean;
        clean.surface.module = 3.3;
        clean.surface.tilt = c.degrees * std::numbers::pi / 180;
        clean.surface.perspective = c.perspective;
        clean.camera.noise = 1;
        std::mt19937 rng(5);
        Placement where;
        const Grey page = PhotographLabel(symbol, clean, rng, &where);
        EXPECT_NEAR(where.angle, c.degrees, c.perspective > 0 ? 8 : 0.01);
        const Point start = Between(where.corners[0], where.corners[3], 0.5), end = Between(where.corners[1], where.corners[2], 0.5);
        const double n = static_cast<double>(symbol.modules.size());
        EXPECT_GT(Brightness(page, Between(start, end, -4 / n)), 128) << "quiet zone before the start";
        EXPECT_GT(Brightness(page, Between(start, end, 1 + 4 / n)), 128) << "quiet zone after the end";
        EXPECT_LT(Brightness(page, Between(start, end, 0.5 / n)), 128) << "the first bar";
        EXPECT_LT(Brightness(page, Between(start, end, 1 - 0.5 / n)), 128) << "the last bar";
        if (c.perspective > 0)
            continue;  // modules are no longer evenly spaced along the picture's line
        int agree = 0;
        for (std::size_t k = 0; k < symbol.modules.size(); ++k)
            agree += (Brightness(page, Between(start, end, (static_cast<double>(k) + 0.5) / n)) < 128) == (symbol.modules[k] == 1);
        EXPECT_GE(agree, static_cast<int>(symbol.modules.size()) - 2);
        // The top side comes first: turning from the reading direction towards the bars' bottom
        // is a quarter turn clockwise on screen (y grows downwards).
        const Point top = Between(where.corners[0], where.corners[1], 0.5), bottom = Between(where.corners[3], where.corners[2], 0.5);
        const double along = c.degrees * std::numbers::pi / 180;
        EXPECT_GT((bottom.x - top.x) * -std::sin(along) + (bottom.y - top.y) * std::cos(along), 0);
    }
}

// What each class draws stays inside its ranges; the any-angle class reaches every quadrant and
// every blurred retail label is blurred.
TEST(GeneratedCorpus, DrawnConditionsStayInsideTheirClass)
{
    std::vector<const PhotoClass*> classes = {&kAnyAngle, &kBlurredRetail};
    for (const PhotoClass& k : kPhotoClasses)
        classes.push_back(&k);
    for (const PhotoClass* k : classes) {
        SCOPED_TRACE(k->name);
        std::mt19937 rng(11);
        bool quadrants[4] = {};
        for (int i = 0; i < 400; ++i) {
            const PhotoConditions c = DrawConditions(*k, 95, rng);
            EXPECT_GE(c.surface.module, k->module.lo);
            EXPECT_LE(c.surface.module, k->module.hi);
            const double degrees = c.surface.tilt * 180 / std::numbers::pi;
            EXPECT_LE(std::abs(degrees), k->tilt.hi + 1e-9);
            quadrants[static_cast<int>(std::fmod(degrees + 720, 360) / 90)] = true;
            if (k->blurShare >= 1) {
                EXPECT_GT(c.camera.defocus + c.camera.motion, 0);
            }
        }
        if (k == &kAnyAngle) {
            EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]);
        }
    }
}

}  // namespace
}  // namespace bench
