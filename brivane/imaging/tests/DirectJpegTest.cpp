// brivane-batch's JPEG outputs from JPEG and HEIF sources skip ImageMagick; the viewer's still
// go through it. Both ways must give the same pixels where nothing is scaled, close ones where
// something is, and refuse damaged sources the same way.
#include "Fixtures.h"
#include "OutputProbe.h"

#include "imaging/CImageViewer.h"
#include "imaging/ImagingControl.h"

#include <Magick++.h>

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// PSNR over R, G and B of two pictures of one size; infinity when they are equal.
double Psnr(const QImage& a, const QImage& b)
{
    // Both are converted to packed 8-bit RGB so their scan lines can be compared byte by byte,
    // whatever formats the files decoded to.
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    // A null or mismatched pair scores 0 dB, below any bar the tests set, so a wrong output size
    // also fails the closeness check.
    if (x.isNull() || x.size() != y.size())
        return 0.0;
    double squares = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i) {
            // The bytes are promoted to int before subtracting, so d can be negative; squaring it
            // below removes the sign.
            const double d = x.constScanLine(row)[i] - y.constScanLine(row)[i];
            squares += d * d;
        }
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    // PSNR = 10 log10(255² · N / sum of squares), with N = width * height * 3 samples; if every
    // sample is off by exactly 1, the sum equals N and the result is 10 log10(65025) ≈ 48.1 dB.
    return 10 * std::log10(255.0 * 255.0 * x.width() * x.height() * 3 / squares);
}

// Smooth colour waves of several frequencies: photo-like content in every channel.
Magick::Image Waves(QSize size)
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Each channel is 128 plus or minus at most 100 (90 for blue), so values stay within
            // 28..228 and the cast to unsigned char never wraps.
            rgb.push_back(static_cast<unsigned char>(128 + 100 * std::sin(x / 13.0) * std::cos(y / 17.0)));
            rgb.push_back(static_cast<unsigned char>(128 + 100 * std::sin((x + y) / 29.0)));
            rgb.push_back(static_cast<unsigned char>(128 + 90 * std::cos(x * y / 4000.0)));
        }
    Magick::Image image;
    // The vector is row-major packed RGB, top row first, as the "RGB" map with CharPixel expects.
    image.read(static_cast<size_t>(size.width()), static_cast<size_t>(size.height()), "RGB", Magick::CharPixel, rgb.data());
    return image;
}

// `image` written by ImageMagick as `coder` with its chroma sampling (JPEG only; "" for its default).
QString Write(Fixtures& files, const QString& name, Magick::Image image, const std::string& coder,
              const std::string& sampling = {})
{
    // The sampling factor picks the chroma subsampling: "2x2" gives 4:2:0, "2x1" 4:2:2 and "1x1"
    // 4:4:4.
    if (!sampling.empty())
        image.defineValue("jpeg", "sampling-factor", sampling);
    image.quality(92);
    const QString path = files.Path(name);
    // The "coder:" prefix picks the written format, whatever the file's extension.
    image.write(coder + ":" + path.toStdString());
    return path;
}

// The JPEG the batch's control writes and the one the viewer (ImageMagick) writes.
struct BothWays {
    QImage direct;
    QImage magick;
};
BothWays SaveBothWays(Fixtures& files, const QString& source, int quality, std::optional<QSize> size)
{
    const std::unique_ptr<IImagingControl> batch = CreateHeadlessImagingControl();
    CImageViewer viewer;
    BothWays out;
    // Both controls get the same source, quality and size, so any difference between the two files
    // comes from the path each takes.
    for (IImagingControl* control : {batch.get(), static_cast<IImagingControl*>(&viewer)}) {
        control->SetImageFile(source);
        control->SetJpegQuality(static_cast<short>(quality));
        // The name carries a flag for which control is saving, so the second save does not
        // overwrite the first.
        const QString base = files.Path(QStringLiteral("%1-%2").arg(QFileInfo(source).fileName()).arg(control == batch.get()));
        // With a size the control must produce exactly that size; without one the picture is saved
        // at its own size.
        const short saved = size ? control->SaveResized(base, QStringLiteral("jpg"), size->width(), size->height())
                                 : control->SaveImage(base, QStringLiteral("jpg"));
        // EXPECT and not ASSERT, so the second control still runs; a failed save leaves its QImage
        // null.
        EXPECT_EQ(saved, 1) << control->LastError().toStdString();
        (control == batch.get() ? out.direct : out.magick) = QImage(base + QStringLiteral(".jpg"));
    }
    return out;
}

TEST(DirectJpeg, SameSizeOutputsHaveTheImageMagickPathsPixels)
{
    Fixtures files;
    const Magick::Image waves = Waves(QSize(203, 149));  // not whole blocks
    // A grey copy yields a one-component JPEG next to the three colour samplings.
    Magick::Image grey = waves;
    grey.type(Magick::GrayscaleType);
    const QString sources[] = {
        Write(files, QStringLiteral("420.jpg"), waves, "JPEG", "2x2"),
        Write(files, QStringLiteral("422.jpg"), waves, "JPEG", "2x1"),
        Write(files, QStringLiteral("444.jpg"), waves, "JPEG", "1x1"),
        Write(files, QStringLiteral("grey.jpg"), grey, "JPEG"),
        Write(files, QStringLiteral("photo.heic"), waves, "HEIC"),
    };
    for (const QString& source : sources)
        for (const int quality : {50, 85, 90, 91, 100}) {
            SCOPED_TRACE(testing::Message() << source.toStdString() << " at " << quality);
            const BothWays out = SaveBothWays(files, source, quality, std::nullopt);
            ASSERT_FALSE(out.direct.isNull());
            // QImage equality compares every pixel, so the direct path must match ImageMagick's
            // output exactly, not just closely.
            EXPECT_EQ(out.direct, out.magick);
        }
}

TEST(DirectJpeg, ResizedOutputsAreCloseToImageMagicksResizeOfTheWholePicture)
{
    Fixtures files;
    const QString jpeg = Write(files, QStringLiteral("waves.jpg"), Waves(QSize(640, 480)), "JPEG", "2x2");
    const QString heic = Write(files, QStringLiteral("waves.heic"), Waves(QSize(640, 480)), "HEIC");
    // Decoded at 3/8 first; at 7/8; in full with one side enlarged; with the aspect changed.
    const QSize sizes[] = {{200, 150}, {550, 400}, {700, 400}, {320, 400}};
    for (const QString& source : {jpeg, heic})
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << source.toStdString() << " to " << size.width() << " x " << size.height());
            const BothWays out = SaveBothWays(files, source, 100, size);
            // The direct output must be exactly the asked size, including the aspect change of 320
            // x 400.
            EXPECT_EQ(out.direct.size(), size);
            // 40 dB allows small differences between the two resize filters.
            EXPECT_GE(Psnr(out.direct, out.magick), 40.0);
        }
}

TEST(DirectJpeg, CommentsAndDensityComeThroughAsImageMagickWritesThem)
{
    // Sources with and without a comment and a JFIF density, each written both ways: the direct
    // path must keep what ImageMagick's writer keeps, in the same form.
    Fixtures files;
    const struct {
        const char* comment;
        int dpi;  // 0: no density set
    } sources[] = {{"shot on a tripod", 300}, {"", 0}, {"72 dpi scan", 72}};
    for (const auto& source : sources) {
        SCOPED_TRACE(testing::Message() << '"' << source.comment << "\" at " << source.dpi);
        Magick::Image image = Waves(QSize(96, 64));
        // An empty comment leaves the image without one, so the check covers outputs that carry no
        // comment at all.
        if (*source.comment)
            image.comment(source.comment);
        if (source.dpi > 0) {
            image.resolutionUnits(Magick::PixelsPerInchResolution);
            image.density(Magick::Geometry(static_cast<size_t>(source.dpi), static_cast<size_t>(source.dpi)));
        }
        const QString path = Write(files, QStringLiteral("meta.jpg"), image, "JPEG");
        const BothWays out = SaveBothWays(files, path, 90, std::nullopt);
        ASSERT_FALSE(out.direct.isNull());
        // Comment and density must agree between the two outputs even when the source has neither.
        EXPECT_EQ(out.direct.text(QStringLiteral("Description")), out.magick.text(QStringLiteral("Description")));
        EXPECT_EQ(out.direct.dotsPerMeterX(), out.magick.dotsPerMeterX());
        EXPECT_EQ(out.direct.dotsPerMeterY(), out.magick.dotsPerMeterY());
        if (*source.comment) {
            EXPECT_EQ(out.direct.text(QStringLiteral("Description")), QString::fromUtf8(source.comment));
        }
        if (source.dpi > 0) {
            // Dots per metre are dpi / 0.0254: 300 dpi gives 11811.02 and 72 dpi 2834.65, within 1
            // of the value read back.
            EXPECT_NEAR(out.direct.dotsPerMeterX(), source.dpi / 0.0254, 1.0);
        }
    }
}

TEST(DirectJpeg, DamagedJpegsFailWithTheirReasonAndWriteNothing)
{
    Fixtures files;
    const QString whole = Write(files, QStringLiteral("whole.jpg"), Waves(QSize(160, 120)), "JPEG");
    const QByteArray bytes = ReadFileBytes(whole);
    // FF DA is the JPEG start-of-scan marker; the assertion ensures headers precede it, so the
    // cuts below fall in coded data.
    const qsizetype scan = bytes.indexOf("\xff\xda");
    ASSERT_GT(scan, 0);
    struct Damaged {
        QByteArray bytes;
        const char* reason;
    };
    // The first case cuts at two-thirds, the second 20 bytes into the scan, and the third drops
    // the last two bytes and puts 40 filler bytes before a new FF D9 end marker.
    const Damaged damaged[] = {
        {bytes.left(bytes.size() * 2 / 3), "Premature end"},
        {bytes.left(scan + 20), "Premature end"},
        {bytes.left(bytes.size() - 2) + QByteArray(40, '\x11') + "\xff\xd9", "extraneous bytes"},
    };
    const std::unique_ptr<IImagingControl> control = CreateHeadlessImagingControl();
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.reason);
        control->SetImageFile(files.WriteBytes(QStringLiteral("damaged.jpg"), d.bytes));
        const QString base = files.Path(QStringLiteral("out"));
        // Both a same-size and a reduced output must fail, so neither way of saving may write a
        // partly decoded picture.
        for (const QSize size : {QSize(160, 120), QSize(40, 30)}) {
            EXPECT_EQ(control->SaveResized(base, QStringLiteral("jpg"), size.width(), size.height()), 0);
            EXPECT_TRUE(control->LastError().startsWith(QStringLiteral("the source file is damaged")))
                << control->LastError().toStdString();
            EXPECT_TRUE(control->LastError().contains(QLatin1String(d.reason))) << control->LastError().toStdString();
            // A refused save must leave no output file behind.
            EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".jpg")));
        }
    }
}

}  // namespace
