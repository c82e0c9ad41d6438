/*
 * Wraps libheif for reading a HEIF file's primary picture. OpenHeifPrimary builds a context over
 * the caller's bytes without copying them and fetches the primary handle. DecodeHeifPixels decodes
 * a handle into one interleaved 8-bit plane. HeifExif and HeifIcc pull out the metadata blocks.
 * Failures come back as nullopt or empty, with a reason written to the `error` reference.
 */
#include "imaging/HeifFile.h"

#include "imaging/ImageEngine.h"

#include <cstdint>

QString HeifDamaged(const heif_error& e)
{
    return DamagedSourceReason(QString::fromUtf8(e.message));
}

std::optional<HeifPrimary> OpenHeifPrimary(const QByteArray& data, QString& error)
{
    // A null context can only mean allocation failed.
    HeifContext context(heif_context_alloc());
    if (!context) {
        error = QStringLiteral("out of memory");
        return std::nullopt;
    }
    if (const heif_error e = heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                                        static_cast<size_t>(data.size()), nullptr);
        e.code != heif_error_Ok) {
        error = HeifDamaged(e);
        return std::nullopt;
    }
    heif_image_handle* handle = nullptr;
    if (const heif_error e = heif_context_get_primary_image_handle(context.get(), &handle); e.code != heif_error_Ok) {
        error = HeifDamaged(e);
        return std::nullopt;
    }
    // The handle is declared after the context, so it is released first when the HeifPrimary is
    // destroyed.
    return HeifPrimary{std::move(context), HeifHandle(handle)};
}

std::optional<HeifPixels> DecodeHeifPixels(const heif_image_handle* handle, bool alpha, QString& error)
{
    heif_image* decoded = nullptr;
    if (const heif_error e = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                                               alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr);
        e.code != heif_error_Ok) {
        error = HeifDamaged(e);
        return std::nullopt;
    }
    HeifPixels pixels;
    // Ownership is taken before the checks below, so an early nullopt still releases the decoded
    // image.
    pixels.image.reset(decoded);
    pixels.plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &pixels.stride);
    pixels.width = heif_image_get_width(decoded, heif_channel_interleaved);
    pixels.height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels.plane || pixels.width <= 0 || pixels.height <= 0) {
        error = DamagedSourceReason(QStringLiteral("no pixels decoded"));
        return std::nullopt;
    }
    return pixels;
}

// The EXIF block as ImageMagick keeps it ("Exif\0\0" and the TIFF structure), empty when none.
// libheif's block starts with the offset of the TIFF header within it.
std::string HeifExif(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return {};
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    // A block shorter than 4 bytes cannot hold the offset field.
    if (size < 4)
        return {};
    std::string block(size, '\0');
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(block[i])); };
    // The offset is big-endian. An offset of 0 means the TIFF header follows straight after these
    // 4 bytes.
    const std::uint32_t offset = at(0) << 24 | at(1) << 16 | at(2) << 8 | at(3);
    // The offset must fall within the block. With a size of 100, an offset of 96 passes and yields
    // only the "Exif\0\0" prefix, while 97 is refused.
    if (offset > size - 4)
        return {};
    return std::string("Exif\0\0", 6) + block.substr(4 + offset);
}

std::string HeifIcc(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    // Only raw ICC profiles are returned; colour parameters alone (nclx) give an empty result.
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    std::string icc(heif_image_handle_get_raw_color_profile_size(handle), '\0');
    // A profile size of 0 leaves the string empty and returns it without reading anything.
    if (icc.empty() || heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}
