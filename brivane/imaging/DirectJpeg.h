#pragma once
// The everyday conversions to JPEG without ImageMagick: a JPEG re-encoded or shrunk, a HEIC,
// HEIF or AVIF turned into a JPEG. The source is decoded in 8 bits, a JPEG at the smallest DCT
// scale that still covers the output, scaled to the exact size with a Lanczos-3 filter, turned
// upright and encoded row by row, with the same settings, metadata and pixels (where nothing is
// scaled) as the ImageMagick path. Everything else is left to that path.

#include "formats/SourceFormats.h"
#include "imaging/ImageEngine.h"

#include <QByteArray>
#include <QSize>

#include <optional>
#include <string_view>

struct DirectSource {
    enum class Kind { Jpeg, Heif };
    QByteArray data;
    Kind kind;
    QSize uprightSize;
};

// The source when the direct path can read it, from its headers alone; nullopt otherwise
// (another format, a page after the first, CMYK, beyond the size limits, unreadable headers, a
// HEIF picture with transparency, which the ImageMagick path flattens on white).
std::optional<DirectSource> ProbeDirect(const QByteArray& data, SourceDecoder decoder, std::string_view coder, int page);

// The output `request` asks for, or nullopt when it is not one for the direct path: another
// format, a cut, a depth conversion, an enlargement (ImageMagick changes its filter for those).
std::optional<EncodeResult> EncodeDirect(const DirectSource& source, const SaveRequest& request, ColorDepth depth);
