// Photos come out as they are meant to be seen: the eight EXIF orientations, HEIF turned by its
// container, and the phone and web formats, through the preview, the viewer and the outputs.
#include "Fixtures.h"
#include "OutputProbe.h"

#include "imaging/CImageViewer.h"
#include "imaging/ImagingControl.h"

#include <Magick++.h>
#include <exiv2/exiv2.hpp>
#include <libheif/heif.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The upright reference: four quadrants of different colours, wider than high, so any turn or
// mirror shows.
constexpr QSize kUpright(192, 128);
// Indexed [row][col]: red top left, green top right, blue bottom left, yellow bottom right.
const QColor kQuadrants[2][2] = {{QColor(255, 0, 0), QColor(0, 255, 0)}, {QColor(0, 0, 255), QColor(255, 255, 0)}};

Magick::Image UprightPicture()
{
    Magick::Image image(Magick::Geometry(kUpright.width(), kUpright.height()), Magick::Color("white"));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const QColor c = kQuadrants[row][col];
            image.fillColor(Magick::ColorRGB(c.redF(), c.greenF(), c.blueF()));
            const double w = kUpright.width() / 2.0;
            const double h = kUpright.height() / 2.0;
            // Rectangle corners are inclusive, hence the - 1: with 192 x 128, each quadrant is 96
            // x 64; top right, for example, spans x 96..191 and y 0..63.
            image.draw(Magick::DrawableRectangle(col * w, row * h, col * w + w - 1, row * h + h - 1));
        }
    }
    return image;
}

// Whether `image` shows the reference's quadrants the right way round (lossy codecs allowed).
::testing::AssertionResult IsUpright(const QImage& image)
{
    if (image.isNull())
        return ::testing::AssertionFailure() << "no picture";
    // A portrait result means a 90° turn was missed or doubled, which is caught before any colour
    // is checked.
    if (image.width() <= image.height())
        return ::testing::AssertionFailure() << "not landscape: " << image.width() << " x " << image.height();
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Samples are taken at quadrant centres, away from the borders that lossy codecs blur:
            // for 192 x 128 these are x 48 and 144, y 32 and 96.
            const QColor got = image.pixelColor(image.width() * (2 * col + 1) / 4, image.height() * (2 * row + 1) / 4);
            const QColor want = kQuadrants[row][col];
            // A tolerance of 60 per channel lets lossy outputs through, yet still tells any two of
            // the four colours apart.
            if (std::abs(got.red() - want.red()) > 60 || std::abs(got.green() - want.green()) > 60 ||
                std::abs(got.blue() - want.blue()) > 60)
                return ::testing::AssertionFailure() << "quadrant " << row << "," << col << " is " << got.name().toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

QImage RenderPdf(const QString& pdf)
{
    const QString base = pdf + QStringLiteral("-page");
    // With -singlefile, pdftoppm writes base.png without a page number, which is the name read
    // back below.
    const ToolRun run = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                            QStringLiteral("-singlefile"), pdf, base});
    // When the tool fails, a null QImage comes back, which IsUpright reports as "no picture".
    return run.exitCode == 0 ? QImage(base + QStringLiteral(".png")) : QImage();
}

// What an output file shows, decoded by a reader other than the writer.
QImage Decode(const QString& path)
{
    // PDF outputs are rendered by pdftoppm; every other format is read by Qt.
    return path.endsWith(QStringLiteral(".pdf")) ? RenderPdf(path) : QImage(path);
}

int OrientationIn(const QString& path)
{
    // BMFF support must be on for Exiv2 to read HEIF containers, as the HEIC test below does.
    Exiv2::enableBMFF(true);
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    const auto it = image->exifData().findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    // 0 means the tag is absent, which is distinct from 1 (upright); the batch test relies on that
    // to tell dropped EXIF from kept EXIF.
    return it == image->exifData().end() ? 0 : static_cast<int>(it->toLong());
}

// Stored pixels that the orientation's turn makes upright.
struct OrientationCase {
    int orientation;
    void (*store)(Magick::Image&);
};
// Each store is the inverse of the turn the orientation asks for; 6 asks for a 90° clockwise turn,
// so the stored picture is turned 270° clockwise, while 5 and 7 (transpose and transverse) undo
// themselves.
constexpr OrientationCase kOrientations[] = {
    {1, [](Magick::Image&) {}},
    {2, [](Magick::Image& i) { i.flop(); }},
    {3, [](Magick::Image& i) { i.rotate(180); }},
    {4, [](Magick::Image& i) { i.flip(); }},
    {5, [](Magick::Image& i) { i.transpose(); }},
    {6, [](Magick::Image& i) { i.rotate(270); }},
    {7, [](Magick::Image& i) { i.transverse(); }},
    {8, [](Magick::Image& i) { i.rotate(90); }},
};

QString WriteTurnedJpeg(Fixtures& files, const OrientationCase& c)
{
    Magick::Image stored = UprightPicture();
    // For orientations 5 to 8 the stored picture is 128 x 192, portrait, so a reader that ignores
    // the tag fails the landscape check.
    c.store(stored);
    stored.quality(95);
    const QString path = files.Path(QStringLiteral("turned-%1.jpg").arg(c.orientation));
    stored.write("JPEG:" + path.toStdString());
    // The tag is added with Exiv2 after ImageMagick writes the file; the uint16_t value is stored
    // as a SHORT.
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    image->exifData()["Exif.Image.Orientation"] = static_cast<uint16_t>(c.orientation);
    image->writeMetadata();
    return path;
}

// Saves what `viewer` holds as each format and checks each output is upright.
void ExpectOutputsUpright(CImageViewer& viewer, Fixtures& files, const QString& name,
                          std::initializer_list<const char*> formats)
{
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        // Each format reuses one base name; only the extension differs between outputs.
        const QString base = files.Path(name + QStringLiteral("-out"));
        // A failed ASSERT returns only from this helper, so the calling test goes on to its
        // remaining checks.
        ASSERT_EQ(viewer.SaveImage(base, QLatin1String(format)), 1) << viewer.LastError().toStdString();
        EXPECT_TRUE(IsUpright(Decode(base + QLatin1Char('.') + QLatin1String(format))));
    }
}

}  // namespace

TEST(Upright, EachExifOrientationIsShownAndWrittenUpright)
{
    Fixtures files;
    for (const OrientationCase& c : kOrientations) {
        SCOPED_TRACE(c.orientation);
        const QString path = WriteTurnedJpeg(files, c);
        // Confirms the tag really landed in the file before any reader is judged against it.
        ASSERT_EQ(OrientationIn(path), c.orientation);

        CImageViewer viewer;
        viewer.SetImageFile(path);
        ASSERT_TRUE(viewer.HasImage()) << viewer.LastError().toStdString();
        // The reported size is the upright one, 192 x 128, for all eight orientations.
        EXPECT_EQ(viewer.ImageSize(), kUpright);
        EXPECT_TRUE(IsUpright(viewer.Document()->ToQImage()));
        ExpectOutputsUpright(viewer, files, QStringLiteral("o%1").arg(c.orientation), {"png", "bmp", "pdf"});

        // Resize applies to the upright picture.
        const QString resized = files.Path(QStringLiteral("resized-%1").arg(c.orientation));
        // 60 x 30 is not the picture's 3:2 shape, yet the output must be exactly that size.
        ASSERT_EQ(viewer.SaveResized(resized, QStringLiteral("png"), 60, 30), 1);
        EXPECT_EQ(QImage(resized + QStringLiteral(".png")).size(), QSize(60, 30));

        // The kept EXIF says top left, so no viewer turns the upright pixels again.
        viewer.SetKeepExif(true);
        const QString jpeg = files.Path(QStringLiteral("kept-%1").arg(c.orientation));
        ASSERT_EQ(viewer.SaveImage(jpeg, QStringLiteral("jpg")), 1);
        EXPECT_TRUE(IsUpright(QImage(jpeg + QStringLiteral(".jpg"))));
        // The pixels are already turned, so the kept EXIF must say 1 and no later reader turns
        // them again.
        EXPECT_EQ(OrientationIn(jpeg + QStringLiteral(".jpg")), 1);

        // The preview decodes reduced, turned as the whole page is.
        CImageViewer preview;
        // A maximum shown size of 40 x 30 makes the viewer decode a reduced picture, while
        // ImageSize still gives the full page.
        preview.SetMaxShownSize(QSize(40, 30));
        preview.SetImageFile(path);
        EXPECT_EQ(preview.ImageSize(), kUpright);
        const QSize reduced = preview.DecodedSize();
        EXPECT_LT(reduced.width(), kUpright.width());
        // Cross-multiplied so no rounding is involved; for example 48 x 32 gives 48 * 128 = 32 *
        // 192 = 6144, the same 3:2 shape.
        EXPECT_EQ(reduced.width() * kUpright.height(), reduced.height() * kUpright.width());
        // The reduced preview still reads the EXIF block.
        EXPECT_GT(preview.ExifCount(), 0);
    }
}

// brivane-batch's JPEG outputs skip ImageMagick; they are turned, sized and tagged the same.
TEST(Upright, BatchJpegOutputsAreUprightAtTheAskedSizeWithExifKeptOrDropped)
{
    Fixtures files;
    const std::unique_ptr<IImagingControl> control = CreateHeadlessImagingControl();
    for (const OrientationCase& c : kOrientations) {
        const QString path = WriteTurnedJpeg(files, c);
        for (const bool keep : {true, false}) {
            // One size shrinks the picture and one keeps it, so both ways of saving are turned.
            for (const QSize size : {QSize(90, 60), kUpright}) {
                SCOPED_TRACE(testing::Message() << c.orientation << (keep ? " kept " : " dropped ") << size.width());
                control->SetImageFile(path);
                control->SetKeepExif(keep);
                const QString base = files.Path(QStringLiteral("batch-%1-%2-%3").arg(c.orientation).arg(keep).arg(size.width()));
                ASSERT_EQ(control->SaveResized(base, QStringLiteral("jpg"), size.width(), size.height()), 1)
                    << control->LastError().toStdString();
                const QImage out(base + QStringLiteral(".jpg"));
                EXPECT_EQ(out.size(), size);
                EXPECT_TRUE(IsUpright(out));
                // Kept EXIF must carry Orientation 1; dropped EXIF must leave no tag at all, which
                // reads as 0.
                EXPECT_EQ(OrientationIn(base + QStringLiteral(".jpg")), keep ? 1 : 0);
            }
        }
    }
}

TEST(Upright, PngAndWebpTurnByTheirExif)
{
    Fixtures files;
    // Index 5 of the table is orientation 6, which makes the stored picture portrait.
    const QString jpeg = WriteTurnedJpeg(files, kOrientations[5]);  // 6: right, top
    for (const char* coder : {"PNG", "WEBP"}) {
        SCOPED_TRACE(coder);
        Magick::Image copy(jpeg.toStdString());  // keeps the EXIF block, Orientation 6 in it
        const QString path = files.Path(QStringLiteral("turned.") + QString::fromLatin1(coder).toLower());
        copy.write(std::string(coder) + ":" + path.toStdString());
        CImageViewer viewer;
        viewer.SetImageFile(path);
        ASSERT_TRUE(viewer.HasImage()) << viewer.LastError().toStdString();
        EXPECT_EQ(viewer.ImageSize(), kUpright);
        EXPECT_TRUE(IsUpright(viewer.Document()->ToQImage()));
    }
}

struct FormatCase {
    const char* extension;
    const char* coder;  // ImageMagick writes the test file with it
};
// The heif and hif files are written by the HEIC coder; only their extension differs.
constexpr FormatCase kNewFormats[] = {
    {"heic", "HEIC"}, {"heif", "HEIC"}, {"hif", "HEIC"}, {"avif", "AVIF"}, {"webp", "WEBP"},
};

TEST(Upright, PhoneAndWebFormatsConvertToPngJpegAndPdf)
{
    Fixtures files;
    for (const FormatCase& f : kNewFormats) {
        SCOPED_TRACE(f.extension);
        Magick::Image picture = UprightPicture();
        picture.quality(90);
        const QString path = files.Path(QStringLiteral("photo.") + QLatin1String(f.extension));
        picture.write(std::string(f.coder) + ":" + path.toStdString());

        CImageViewer viewer;
        viewer.SetImageFile(path);
        ASSERT_TRUE(viewer.HasImage()) << viewer.LastError().toStdString();
        EXPECT_EQ(viewer.ImageSize(), kUpright);
        ExpectOutputsUpright(viewer, files, QLatin1String(f.extension), {"png", "jpg", "pdf"});
    }
}

namespace {

struct HeifContextDeleter {
    void operator()(heif_context* p) const { heif_context_free(p); }
};

// A HEIC whose stored picture is on its side, turned upright by the container (`irot`, written
// by libheif from the encoding's orientation) and tagged with EXIF Orientation 6 as well, as
// phones write them.
QString WriteHeicTurnedTwice(Fixtures& files)
{
    Magick::Image stored = UprightPicture();
    // Turned 270° clockwise, the stored picture is 128 wide and 192 high.
    stored.rotate(270);
    const int w = static_cast<int>(stored.columns());
    const int h = static_cast<int>(stored.rows());
    heif_image* image = nullptr;
    heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, w, h, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Copied one row at a time, because libheif's stride may be larger than w * 3.
    for (int y = 0; y < h; ++y)
        stored.write(0, y, static_cast<size_t>(w), 1, "RGB", Magick::CharPixel, plane + static_cast<std::ptrdiff_t>(y) * stride);

    const std::unique_ptr<heif_context, HeifContextDeleter> context(heif_context_alloc());
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // The container records a 90° clockwise turn, which undoes the rotate(270) above; the EXIF tag
    // added later asks for the same turn again.
    options->image_orientation = heif_orientation_rotate_90_cw;
    heif_image_handle* handle = nullptr;
    const heif_error encoded = heif_context_encode_image(context.get(), image, encoder, options, &handle);
    // Options, encoder and image are released once encoding is done; the handle is kept, since the
    // EXIF block is attached to it.
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_image_release(image);
    // An empty path signals failure; the test asserts that it is not empty.
    if (encoded.code != heif_error_Ok)
        return {};
    // IFD0 with one entry, Orientation = 6 (big-endian TIFF).
    const unsigned char exif[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
    // The block is attached to the encoded image's handle, so the file holds both turn records.
    heif_context_add_exif_metadata(context.get(), handle, exif, sizeof exif);
    heif_image_handle_release(handle);
    const QString path = files.Path(QStringLiteral("turned.heic"));
    // An empty QString comes back when writing the file fails.
    return heif_context_write_to_file(context.get(), path.toUtf8().constData()).code == heif_error_Ok ? path : QString();
}

}  // namespace

TEST(Upright, HeifTurnedByItsContainerAndTaggedInExifIsTurnedOnce)
{
    Fixtures files;
    const QString path = WriteHeicTurnedTwice(files);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(OrientationIn(path), 6);  // the file holds both records

    CImageViewer viewer;
    viewer.SetImageFile(path);
    ASSERT_TRUE(viewer.HasImage()) << viewer.LastError().toStdString();
    // Turning by both records would give 128 x 192; only one turn gives the upright 192 x 128.
    EXPECT_EQ(viewer.ImageSize(), kUpright);
    EXPECT_TRUE(IsUpright(viewer.Document()->ToQImage()));
    ExpectOutputsUpright(viewer, files, QStringLiteral("heic"), {"png", "pdf"});
    // The EXIF list shows the tag as the file holds it.
    bool listed = false;
    // "right, top" is how the EXIF list words Orientation 6; the tag shows as stored, even though
    // the pixels were turned only once.
    for (short i = 0; i < viewer.ExifCount(); ++i)
        listed = listed || (viewer.ExifName(i) == QStringLiteral("Orientation") && viewer.ExifValue(i) == QStringLiteral("right, top"));
    EXPECT_TRUE(listed);
    viewer.SetKeepExif(true);
    const QString jpeg = files.Path(QStringLiteral("kept"));
    ASSERT_EQ(viewer.SaveImage(jpeg, QStringLiteral("jpg")), 1);
    EXPECT_TRUE(IsUpright(QImage(jpeg + QStringLiteral(".jpg"))));
    // As with the JPEG sources, the pixels are saved upright and the kept tag is reset to 1.
    EXPECT_EQ(OrientationIn(jpeg + QStringLiteral(".jpg")), 1);
}

TEST(Upright, DamagedPhoneWebAndRawFilesFailWithAReasonAndWriteNothing)
{
    Fixtures files;
    // Noise, so the cut falls inside the coded picture and not in a header: libheif's reason
    // for that case ends in a line break.
    Magick::Image picture = UprightPicture();
    picture.addNoise(MagickCore::GaussianNoise);
    const auto truncated = [&](const char* coder, const QString& name) {
        Magick::Blob blob;
        Magick::Image copy = picture;
        copy.magick(coder);
        copy.write(&blob);
        const QByteArray bytes(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
        // Only the first two-thirds of the coded bytes are kept.
        return files.WriteBytes(name, bytes.left(bytes.size() * 2 / 3));
    };
    const QString damaged[] = {
        truncated("HEIC", QStringLiteral("cut.heic")),
        truncated("AVIF", QStringLiteral("cut.avif")),
        truncated("WEBP", QStringLiteral("cut.webp")),
        files.WriteBytes(QStringLiteral("noise.dng"), QByteArray("II*\0", 4) + QByteArray(4000, '\x5a')),
        files.WriteBytes(QStringLiteral("noise.cr3"), QByteArray("\0\0\0\x18" "ftypcrx ", 12) + QByteArray(4000, '\x33')),
    };
    // JPEG output takes the direct path for HEIF, PNG the decoded page.
    const std::unique_ptr<IImagingControl> control = CreateHeadlessImagingControl();
    for (const QString& path : damaged) {
        for (const QString& format : {QStringLiteral("png"), QStringLiteral("jpg")}) {
            SCOPED_TRACE((path + QLatin1Char(' ') + format).toStdString());
            control->SetImageFile(path);
            const QString base = path + QStringLiteral("-out");
            // SetImageFile may already fail and set an error; in that case no save is attempted
            // and nothing counts as saved.
            const bool saved = control->LastError().isEmpty() && control->SaveImage(base, format) == 1;
            EXPECT_FALSE(saved);
            EXPECT_FALSE(control->LastError().isEmpty());
            // Every reason must fit on one line, including libheif's, which ends in a line break
            // for a cut inside the coded picture.
            EXPECT_FALSE(control->LastError().contains(QLatin1Char('\n')));
            // A failed load or save must leave no output file.
            EXPECT_FALSE(QFileInfo::exists(base + QLatin1Char('.') + format));
        }
    }
}
