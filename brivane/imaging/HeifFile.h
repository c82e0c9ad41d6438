#pragma once
// libheif's objects held by RAII, and what a HEIF file's primary picture carries besides its
// pixels, for the two readers of these files (the ImageMagick picture and the direct JPEG path).

#include <libheif/heif.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct HeifContextDeleter {
    void operator()(heif_context* p) const { heif_context_free(p); }
};
struct HeifHandleDeleter {
    void operator()(const heif_image_handle* p) const { heif_image_handle_release(p); }
};
struct HeifImageDeleter {
    void operator()(const heif_image* p) const { heif_image_release(p); }
};
using HeifContext = std::unique_ptr<heif_context, HeifContextDeleter>;
using HeifHandle = std::unique_ptr<const heif_image_handle, HeifHandleDeleter>;
using HeifImage = std::unique_ptr<const heif_image, HeifImageDeleter>;

// "the source file is damaged (libheif's reason)".
QString HeifDamaged(const heif_error& e);

// A file's primary picture. The context reads the caller's bytes in place, so they must outlive it.
struct HeifPrimary {
    HeifContext context;
    HeifHandle handle;
};
// nullopt with the reason in `error` when the file has no readable primary picture.
std::optional<HeifPrimary> OpenHeifPrimary(const QByteArray& data, QString& error);

// A picture decoded to 8-bit interleaved RGB (RGBA with `alpha`), turned by the container.
struct HeifPixels {
    HeifImage image;  // owns `plane`
    const uint8_t* plane = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};
// nullopt with the reason in `error` when it cannot be decoded.
std::optional<HeifPixels> DecodeHeifPixels(const heif_image_handle* handle, bool alpha, QString& error);

// The EXIF block as ImageMagick keeps it ("Exif\0\0" and the TIFF structure); empty when none.
std::string HeifExif(const heif_image_handle* handle);
// The ICC profile the file carries; empty when none (or only colour parameters).
std::string HeifIcc(const heif_image_handle* handle);
