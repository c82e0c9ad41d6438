#pragma once
// libjpeg-turbo on its own, for conversions that go from a file's bytes to a JPEG without
// ImageMagick: reading rows at one of the codec's DCT scales, and writing with the settings
// ImageMagick's JPEG writer picks, so that both ways give the same pixels.

#include "imaging/PixelRows.h"

#include <QByteArray>
#include <QSize>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file's bytes held in a QByteArray, as the reader and the EXIF probe take them.
inline std::string_view BytesOf(const QByteArray& data)
{
    return {data.constData(), static_cast<std::size_t>(data.size())};
}

// What libjpeg refused, in its own words.
class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a JPEG carries besides its pixels: the parts ImageMagick keeps when it re-encodes one.
struct JpegMetadata {
    std::string exif;       // "Exif\0\0" and the TIFF structure; empty for none
    std::string icc;        // the whole profile, however many segments held it
    std::vector<std::string> otherApp1;  // XMP and the like, whole segments
    std::string photoshop;  // APP13
    std::vector<std::string> comments;
    int densityUnit = 0;    // JFIF: 0 none (an aspect ratio), 1 per inch, 2 per centimetre
    int xDensity = 1;
    int yDensity = 1;
};

// Luma samples per chroma sample across and down.
struct JpegSampling {
    int h = 2;
    int v = 2;
};

class JpegReader final : public RowSource {
public:
    // Reads the headers of `data`, which must outlive the reader; throws JpegError.
    explicit JpegReader(std::string_view data);
    ~JpegReader() override;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    QSize StoredSize() const;
    // Grey, or YCbCr/RGB whose chroma has one sample per block, in 8 bits: what the direct path
    // writes back. CMYK and the rest are not.
    bool PlainColour() const;
    JpegSampling Sampling() const;
    JpegMetadata Metadata() const;  // before the last row is read

    // The smallest DCT scale, in eighths, whose picture still covers `atLeast` in both directions.
    static int EighthsCovering(QSize stored, QSize atLeast);
    // Starts decoding at `eighths`/8 of the stored size (8: in full); throws JpegError.
    void Start(int eighths);

    int Width() const override;
    int Height() const override;
    int Channels() const override;
    const std::uint8_t* NextRow() override;  // throws JpegError

    // The first warning libjpeg gave (corrupt or missing data); empty while the data is whole.
    const std::string& Warning() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// The rows of `source` as a baseline JPEG of `quality` (1..100) and `sampling`, carrying
// `metadata` in the order ImageMagick writes it; throws JpegError.
QByteArray EncodeJpeg(RowSource& source, int quality, JpegSampling sampling, const JpegMetadata& metadata);
