// Where the pictures come from: the real set's folders and texts, the seeded generated corpus, the
// pictures without barcodes, and the camera's blur and JPEG.
#include "CameraScenes.h"
#include "Negatives.h"
#include "Plane.h"
#include "Samples.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary tree named after the process id, so parallel runs do not share
// files; the destructor deletes the whole tree.
class RealSetFolder : public testing::Test {
protected:
    RealSetFolder() : dir_(fs::temp_directory_path() / ("corvane-bench-real-" + std::to_string(::getpid()))) {}
    ~RealSetFolder() override { fs::remove_all(dir_); }

    // Writes a 2×1 PNG into the folder and, unless text is null, a .txt of the same name holding
    // the expected text.
    void Add(const std::string& folder, const std::string& name, const char* text)
    {
        fs::create_directories(dir_ / folder);
        // The first pixel averages to 60: (30 + 60 + 90) / 3.
        const unsigned char rgb[6] = {30, 60, 90, 255, 255, 255};  // grey 60, then white
        stbi_write_png((dir_ / folder / (name + ".png")).c_str(), 2, 1, 3, rgb, 6);
        if (text)
            std::ofstream(dir_ / folder / (name + ".txt"), std::ios::binary) << text;
    }

    fs::path dir_;
};

TEST_F(RealSetFolder, TextsBecomeEachReadersFormAndStrayFilesAreLeftOut)
{
    // The Code 39 text keeps its leading and trailing spaces and loses only the line break, while
    // the EAN-13 text below also loses its leading space and CRLF.
    Add("code39-1", "a", " WWW.X.COM \n");  // spaces are data in Code 39
    Add("ean13-2", "b", " 9780804816632\r\n");
    Add("upca-1", "c", "0036602301467");
    Add("codabar-1", "d", "A1234B");
    Add("upce-1", "e", "0012345000065");
    // Neither a picture without a .txt nor a folder of an unknown symbology becomes a sample,
    // which leaves five.
    Add("code39-1", "no-text", nullptr);
    Add("qr-1", "other", "x");

    std::vector<Sample> samples;
    ASSERT_TRUE(ForEachRealImage(dir_.string(), [&](Sample& s) { samples.push_back(s); }));
    ASSERT_EQ(samples.size(), 5u);
    const auto find = [&](const std::string& id) {
        return *std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == id; });
    };
    const auto corvane = static_cast<std::size_t>(ReaderFamily::Corvane), zbar = static_cast<std::size_t>(ReaderFamily::ZBar);
    EXPECT_EQ(find("code39-1/a.png").expected[corvane], " WWW.X.COM ");
    EXPECT_EQ(find("ean13-2/b.png").expected[zbar], "9780804816632");
    EXPECT_EQ(find("upca-1/c.png").expected[corvane], "0036602301467");
    // UPC-A keeps 13 digits for Corvane but loses the leading zero for ZBar.
    EXPECT_EQ(find("upca-1/c.png").expected[zbar], "036602301467");
    // Corvane's Codabar text drops the start and stop letters A and B; ZBar's keeps them.
    EXPECT_EQ(find("codabar-1/d.png").expected[corvane], "1234");
    EXPECT_EQ(find("codabar-1/d.png").expected[zbar], "A1234B");
    const Sample& upcE = find("upce-1/e.png");
    EXPECT_TRUE(upcE.upcE);
    EXPECT_TRUE(Accepts(upcE, ReaderFamily::ZXing, "01234565"));
    EXPECT_EQ(upcE.symbology, "UPC-E");
    EXPECT_EQ(upcE.set, "real");
    EXPECT_EQ(upcE.page.width, 2);
    EXPECT_EQ(upcE.page.pixels, (std::vector<std::uint8_t>{60, 255}));  // (r + g + b) / 3

    // A folder that does not exist makes the walk return false and call nothing.
    EXPECT_FALSE(ForEachRealImage((dir_ / "absent").string(), [](Sample&) {}));
}

// Every kind of camera photograph is camera-sized, the same from the same seed, and a picture
// rather than a flat or burnt-out frame.
TEST(CameraScenes, EachKindIsARepeatableCameraSizedPicture)
{
    for (std::size_t k = 0; k < kSceneKindCount; ++k) {
        SCOPED_TRACE(kSceneKinds[k].name);
        // Two generators with the same seed must give identical pixels.
        std::mt19937 a(21), b(21);
        const Grey first = PhotographScene(k, a), again = PhotographScene(k, b);
        EXPECT_EQ(first.pixels, again.pixels);
        EXPECT_GE(std::min(first.width, first.height), 1000);
        EXPECT_LE(std::max(first.width, first.height), 2000);
        const double n = static_cast<double>(first.pixels.size());
        double sum = 0, squares = 0, clipped = 0;
        for (const std::uint8_t v : first.pixels) {
            sum += v;
            squares += static_cast<double>(v) * v;
            clipped += v == 0 || v == 255;
        }
        // The standard deviation of brightness must exceed 8, so the frame is not flat.
        EXPECT_GT(std::sqrt(squares / n - (sum / n) * (sum / n)), 8);
        // Under 2% of pixels may sit at 0 or 255, so the frame is not burnt out.
        EXPECT_LT(clipped / n, 0.02);
    }
}

}  // namespace
}  // namespace bench
