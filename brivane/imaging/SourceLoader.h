#pragma once
// One loader per kind of source (ImageMagick's coders, PDF, camera raw, HEIF): how a file the
// sniffer handed it is decoded, at full size or reduced for showing, and how many pages it has.
// The engine walks the table of loaders; each loader lives in a file of its own.

#include "formats/SourceFormats.h"

#include <Magick++.h>

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>
#include <string_view>

struct SourceRequest {
    const QByteArray& data;
    std::string_view coder;  // ImageMagick coder for the Magick loader
    int page;                // from 1
    QSize atLeast;           // empty: the whole page; else the smallest picture a reduced load may give
};

struct DecodedPage {
    Magick::Image image;
    QString damage;  // what is wrong with a page that could only be decoded in part
    QSize pageSize;  // the page's full size when `image` is reduced; invalid when it is the full page
};

struct SourceLoader {
    SourceDecoder decoder;
    // nullopt with the reason in `error` when the page cannot be decoded.
    std::optional<DecodedPage> (*load)(const SourceRequest& request, QString& error);
    int (*pageCount)(const QByteArray& data, std::string_view coder);  // 0 when unreadable
};

// The page count of sources that hold one picture (or convert only their primary one).
int OnePage(const QByteArray& data, std::string_view coder);

extern const SourceLoader kMagickSource;
extern const SourceLoader kPdfSource;
extern const SourceLoader kRawSource;
extern const SourceLoader kHeifSource;

// The loader of `decoder`.
const SourceLoader& LoaderFor(SourceDecoder decoder);
