#pragma once
// Decides which decoder may read a file, from its first bytes and, for formats that carry no
// signature, its extension (the source format table says which are which). Only the formats
// listed here are ever handed to a decoder, so a file can never reach one of ImageMagick's
// script-like coders (MSL, MVG, SVG, TEXT...) by its content.

#include "formats/SourceFormats.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

struct SniffedFormat {
    std::optional<SourceDecoder> decoder;  // nullopt: no decoder may read the file
    std::string_view coder;                // ImageMagick coder when decoder is Magick
};

SniffedFormat SniffFormat(const QByteArray& head, const QString& path);
