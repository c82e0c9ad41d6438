#include "imaging/HeifFile.h"

#include "imaging/ImageEngine.h"

#include <cstdint>

QString HeifDamaged(const heif_error& e)
{
    return DamagedSourceReason(QString::fromUtf8(e.message));
}

// The EXIF block as ImageMagick keeps it ("Exif\0\0" and the TIFF structure), empty when none.
// libheif's block starts with the offset of the TIFF header within it.
std::string HeifExif(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return {};
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4)
        return {};
    std::string block(size, '\0');
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return {};
    const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(block[i])); };
    const std::uint32_t offset = at(0) << 24 | at(1) << 16 | at(2) << 8 | at(3);
    if (offset > size - 4)
        return {};
    return std::string("Exif\0\0", 6) + block.substr(4 + offset);
}

std::string HeifIcc(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    std::string icc(heif_image_handle_get_raw_color_profile_size(handle), '\0');
    if (icc.empty() || heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}
