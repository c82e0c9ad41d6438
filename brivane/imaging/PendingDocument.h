#pragma once
// A page the direct JPEG path can convert, kept as the file's bytes: a save to JPEG reads them
// itself, any other save (or a look at the pixels) decodes the page the usual way first, once.

#include "imaging/DirectJpeg.h"
#include "imaging/ImageEngine.h"

#include <functional>
#include <memory>

class PendingDocument final : public LoadedImage {
public:
    // Decodes the page as Load would; nullptr with the reason in `error` when it cannot.
    using Decode = std::function<std::unique_ptr<LoadedImage>(QString& error)>;

    PendingDocument(DirectSource source, Decode decode) : source_(std::move(source)), decode_(std::move(decode)) {}

    QSize Size() const override { return source_.uprightSize; }
    QImage ToQImage() const override;
    // Known once the page is decoded; a direct save reports damage itself.
    QString Damage() const override;
    void ConvertDepth(ColorDepth depth) override;
    EncodeResult Encode(const SaveRequest& request) const override;

private:
    LoadedImage* Decoded(QString& error) const;

    DirectSource source_;
    Decode decode_;
    ColorDepth depth_ = ColorDepth::Keep;
    // Decoded on first need by a const call; a document belongs to one thread at a time.
    mutable std::unique_ptr<LoadedImage> decoded_;
    mutable QString decodeError_;
};
