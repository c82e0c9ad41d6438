/*
 * Two consumers of a RowSource that read its rows top to bottom. TurnUpright pulls every row once
 * into a whole upright Picture8. LanczosRows resamples lazily: it filters each pulled row across
 * into floats, keeps only the rows the current output row spans, and blends them down. It must be
 * asked for rows in order, at most height times, since next_ indexes down_.
 */
#include "imaging/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLobes = 3.0;

double Sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double a = kPi * x;
    return std::sin(a) / a;
}

double Lanczos3(double x)
{
    // Zero from three units out. Between zero and three it dips negative: at 1.5 it is about
    // -0.212 × 0.637 ≈ -0.135, so blended values can fall below 0 or rise above 255.
    return std::abs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0;
}

std::uint8_t ToSample(float v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);  // rounded: non-negative here
}

}  // namespace

Picture8 TurnUpright(RowSource& source, int orientation)
{
    const int w = source.Width();
    const int h = source.Height();
    const int c = source.Channels();
    const bool swaps = orientation >= 5 && orientation <= 8;
    Picture8 out{swaps ? h : w, swaps ? w : h, c, {}};
    out.samples.resize(out.RowBytes() * static_cast<std::size_t>(out.height));
    // Where source pixel (x, y) lands: (x0 + x * dx, y0 + y * dy) for the turns that keep the
    // sides, with x and y exchanged for the others.
    const bool mirrorX = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
    const bool mirrorY = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
    // For orientation 6 on a 4×3 source, pixel (0,0) gets ux 0 and uy 2, swapped to column 2, row
    // 0 of the 3×4 output. Orientations outside 1..8 copy unchanged.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = source.NextRow();
        for (int x = 0; x < w; ++x) {
            // In the stored picture's terms: which column and row of the upright picture.
            int ux = mirrorX ? w - 1 - x : x;
            int uy = mirrorY ? h - 1 - y : y;
            if (swaps)
                std::swap(ux, uy);
            std::memcpy(out.Row(uy) + static_cast<std::size_t>(ux) * static_cast<std::size_t>(c),
                        row + static_cast<std::size_t>(x) * static_cast<std::size_t>(c), static_cast<std::size_t>(c));
        }
    }
    return out;
}

// Gives each output index its source span and normalised 3-lobe Lanczos weights. Shrinking 1000 to
// 250 gives scale 4 and support 12, so output 0 centres at 2.0 and takes source 0..13, weighted at
// (j - 1.5) / 4.
std::vector<LanczosRows::Taps> LanczosRows::Weights(int from, int to)
{
    const double scale = static_cast<double>(from) / to;
    const double widen = std::max(scale, 1.0);  // shrinking: the filter covers more source pixels
    const double support = kLobes * widen;
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double center = (i + 0.5) * scale;
        const int first = std::max(0, static_cast<int>(center - support + 0.5));
        const int stop = std::min(from, static_cast<int>(center + support + 0.5));
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = first;
        double total = 0.0;
        std::vector<double> w;
        for (int j = first; j < stop; ++j) {
            w.push_back(Lanczos3((j - center + 0.5) / widen));
            total += w.back();
        }
        // The weights are scaled to sum to 1, so a flat area keeps its value; if they cancel to
        // zero, equal shares are used.
        for (double v : w)
            t.weights.push_back(static_cast<float>(total != 0.0 ? v / total : 1.0 / static_cast<double>(w.size())));
    }
    return taps;
}

// across_ holds one tap set per output column and down_ one per output row.
LanczosRows::LanczosRows(RowSource& source, int width, int height)
    : source_(source), width_(width), height_(height), across_(Weights(source.Width(), width)),
      down_(Weights(source.Height(), height)),
      inRow_(static_cast<std::size_t>(source.Width()) * static_cast<std::size_t>(source.Channels())),
      out_(static_cast<std::size_t>(width) * static_cast<std::size_t>(source.Channels())), sum_(out_.size())
{
}

LanczosRows::~LanczosRows() = default;

void LanczosRows::PullRow()
{
    const int c = source_.Channels();
    const std::uint8_t* in = source_.NextRow();
    // Each source sample serves several outputs: converted once.
    std::copy_n(in, inRow_.size(), inRow_.begin());
    std::vector<float> row(out_.size());
    for (int x = 0; x < width_; ++x) {
        const Taps& t = across_[static_cast<std::size_t>(x)];
        const float* p = inRow_.data() + static_cast<std::ptrdiff_t>(t.first) * c;
        float* o = row.data() + static_cast<std::ptrdiff_t>(x) * c;
        if (c == 3) {
            float r = 0, g = 0, b = 0;
            for (const float w : t.weights) {
                r += w * p[0];
                g += w * p[1];
                b += w * p[2];
                p += 3;
            }
            o[0] = r;
            o[1] = g;
            o[2] = b;
        } else {
            for (int k = 0; k < c; ++k) {
                float s = 0;
                for (std::size_t j = 0; j < t.weights.size(); ++j)
                    s += t.weights[j] * p[static_cast<std::ptrdiff_t>(j) * c + k];
                o[k] = s;
            }
        }
    }
    // kept_[k] is always source row firstKept_ + k, since rows arrive in order and leave only from
    // the front.
    kept_.push_back(std::move(row));
    ++pulled_;
}

const std::uint8_t* LanczosRows::NextRow()
{
    const Taps& t = down_[static_cast<std::size_t>(next_++)];
    const int stop = t.first + static_cast<int>(t.weights.size());
    // Rows above this output row's span are no longer needed: the spans only move down.
    const int drop = std::min(t.first - firstKept_, static_cast<int>(kept_.size()));
    if (drop > 0) {
        kept_.erase(kept_.begin(), kept_.begin() + drop);
        firstKept_ += drop;
    }
    while (pulled_ < stop)
        PullRow();
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    for (std::size_t j = 0; j < t.weights.size(); ++j) {
        const float w = t.weights[j];
        const float* row = kept_[static_cast<std::size_t>(t.first - firstKept_) + j].data();
        for (std::size_t i = 0; i < sum_.size(); ++i)
            sum_[i] += w * row[i];
    }
    // out_ is overwritten by each call, so the returned pointer holds only until the next NextRow.
    std::transform(sum_.begin(), sum_.end(), out_.begin(), ToSample);
    return out_.data();
}
