#pragma once
// 8-bit pictures handed on one row at a time, so that a conversion that decodes, scales and
// encodes never holds the whole picture unless a step needs it (turning one does).

#include <cstddef>
#include <cstdint>
#include <vector>

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int Channels() const = 0;  // 1 grey, 3 RGB
    // The next row, top to bottom, Width() x Channels() samples; valid until the next call.
    virtual const std::uint8_t* NextRow() = 0;
};

// A whole picture in memory, rows packed.
struct Picture8 {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples;

    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(channels); }
    std::uint8_t* Row(int y) { return samples.data() + RowBytes() * static_cast<std::size_t>(y); }
};

// Rows of memory someone else owns (a decoder's plane, say), `stride` bytes apart.
class PlaneRows final : public RowSource {
public:
    PlaneRows(const std::uint8_t* first, std::ptrdiff_t stride, int width, int height, int channels)
        : row_(first), stride_(stride), width_(width), height_(height), channels_(channels)
    {
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Channels() const override { return channels_; }
    const std::uint8_t* NextRow() override
    {
        const std::uint8_t* row = row_;
        row_ += stride_;
        return row;
    }

private:
    const std::uint8_t* row_;
    std::ptrdiff_t stride_;
    int width_, height_, channels_;
};

// The picture `source` gives, turned and mirrored as EXIF Orientation `orientation` (1..8)
// says, so that it is upright: the rows are placed where they belong as they arrive.
Picture8 TurnUpright(RowSource& source, int orientation);

// `source` scaled to exactly width x height with a Lanczos-3 filter, widened when shrinking so
// that every source pixel counts, one output row at a time; it keeps only the few scaled
// source rows the next output row needs.
class LanczosRows final : public RowSource {
public:
    LanczosRows(RowSource& source, int width, int height);
    ~LanczosRows() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Channels() const override { return source_.Channels(); }
    const std::uint8_t* NextRow() override;

    // One output sample's source span and normalized weights, for each output position.
    struct Taps {
        int first = 0;
        std::vector<float> weights;
    };
    static std::vector<Taps> Weights(int from, int to);

private:
    void PullRow();

    RowSource& source_;
    int width_, height_;
    std::vector<Taps> across_, down_;
    // Horizontally scaled source rows from `firstKept_` on, as floats.
    std::vector<std::vector<float>> kept_;
    int firstKept_ = 0;
    int pulled_ = 0;
    int next_ = 0;
    std::vector<float> inRow_;
    std::vector<std::uint8_t> out_;
    std::vector<float> sum_;
};
