/*
 * Wraps libjpeg for two jobs. JpegReader reads a JPEG held in memory and reports its stored size,
 * sampling and metadata, then hands out decoded rows at a chosen scale. EncodeJpeg compresses rows
 * from a RowSource, together with that metadata, into a memory buffer that grows as needed. Both
 * install the same error handlers, so a libjpeg error becomes a thrown JpegError while the first
 * warning is kept for the caller. Start must be called before Width, Height, Channels or NextRow
 * describe decoded output, and NextRow finishes decompression itself after the last row.
 */
#include "imaging/JpegCodec.h"

#include "imaging/Orientation.h"

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The explicit length keeps the two zero bytes; a plain literal would stop at the first one.
constexpr std::string_view kExifHeader("Exif\0\0", 6);
// A segment's 16-bit length counts its own two bytes, hence the payload limit of kMaxMarker - 2 in
// WriteMarker.
constexpr int kMaxMarker = 0xffff;
constexpr long long kOptimizeLimit = 4'000'000;  // pixels: at most 24 MiB of coefficients

// libjpeg reports through these: errors end the call with an exception, warnings (corrupt or
// missing data) are kept so that the caller can refuse a picture decoded only in part.
struct ErrorManager : jpeg_error_mgr {
    // Only the first warning is kept; later ones only raise num_warnings.
    std::string firstWarning;
};

std::string Message(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    return text;
}

[[noreturn]] void Throw(j_common_ptr info)
{
    // Throwing replaces libjpeg's default exit, and unwinding runs the owning State or Compressor
    // destructor, which destroys the libjpeg object.
    throw JpegError(Message(info));
}

void Warn(j_common_ptr info, int level)
{
    // libjpeg passes -1 for warnings and 0 or more for trace levels.
    if (level >= 0)
        return;  // trace messages
    auto* errors = static_cast<ErrorManager*>(info->err);
    if (errors->firstWarning.empty())
        errors->firstWarning = Message(info);
    // Keeps the count that libjpeg's own handler would have kept.
    ++errors->num_warnings;
}

void InstallErrors(ErrorManager& errors)
{
    // jpeg_std_error fills in every handler first, so only these two differ from libjpeg's
    // defaults.
    jpeg_std_error(&errors);
    errors.error_exit = Throw;
    errors.emit_message = Warn;
}

// The compressed output, grown as libjpeg fills it; freed with the writer, even on an exception.
struct Destination : jpeg_destination_mgr {
    std::vector<JOCTET> bytes;
    // Bytes before `used` are final output; the rest of `bytes` is libjpeg's free space.
    std::size_t used = 0;

    Destination()
    {
        init_destination = [](j_compress_ptr c) { static_cast<Destination*>(c->dest)->Grow(); };
        empty_output_buffer = [](j_compress_ptr c) -> boolean {
            auto* d = static_cast<Destination*>(c->dest);
            // libjpeg calls this only when the buffer is full, so all of it counts as used before
            // it grows.
            d->used = d->bytes.size();
            d->Grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr c) {
            auto* d = static_cast<Destination*>(c->dest);
            // The final size leaves out the space libjpeg did not fill.
            d->used = d->bytes.size() - d->free_in_buffer;
        };
    }
    void Grow()
    {
        // The size doubles, with a floor of 64 KiB: an empty vector grows to 65536 bytes, then to
        // 131072.
        bytes.resize(std::max<std::size_t>(bytes.size() * 2, 1 << 16));
        // resize may move the storage, so the write pointer is recomputed from the new buffer.
        next_output_byte = bytes.data() + used;
        free_in_buffer = bytes.size() - used;
    }
};

struct Compressor {
    jpeg_compress_struct info{};
    ErrorManager errors;
    Destination destination;
    Compressor()
    {
        InstallErrors(errors);
        // The error manager must be in place before jpeg_create_compress, which can already report
        // errors through it.
        info.err = &errors;
        jpeg_create_compress(&info);
        // dest is set only after jpeg_create_compress, which clears the other fields of info.
        info.dest = &destination;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

void WriteMarker(jpeg_compress_struct& info, int marker, std::string_view payload)
{
    // Empty payloads and payloads too long for one segment are dropped, not split.
    if (!payload.empty() && payload.size() <= kMaxMarker - 2)
        jpeg_write_marker(&info, marker, reinterpret_cast<const JOCTET*>(payload.data()), static_cast<unsigned>(payload.size()));
}

// JFIF's density unit from EXIF's ResolutionUnit (2 inch, 3 centimetre; otherwise none).
int DensityUnit(std::optional<double> exifUnit)
{
    // An absent unit matches neither value and gives 0.
    if (exifUnit == 2.0)
        return 1;
    if (exifUnit == 3.0)
        return 2;
    return 0;
}

}  // namespace

struct JpegReader::State {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    std::vector<std::uint8_t> row;
    bool started = false;
    State()
    {
        InstallErrors(errors);
        info.err = &errors;
        jpeg_create_decompress(&info);
    }
    ~State() { jpeg_destroy_decompress(&info); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

JpegReader::JpegReader(std::string_view data) : s_(std::make_unique<State>())
{
    // The bytes are read in place, so `data` must outlive the reader unchanged.
    jpeg_mem_src(&s_->info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    // Markers must be marked for saving before jpeg_read_header. APP2 is kept so that
    // jpeg_read_icc_profile can find the profile.
    jpeg_save_markers(&s_->info, JPEG_COM, kMaxMarker);
    jpeg_save_markers(&s_->info, JPEG_APP0 + 1, kMaxMarker);
    jpeg_save_markers(&s_->info, JPEG_APP0 + 2, kMaxMarker);
    jpeg_save_markers(&s_->info, JPEG_APP0 + 13, kMaxMarker);
    // A bad header throws JpegError out of the constructor, and s_ is still destroyed.
    jpeg_read_header(&s_->info, TRUE);
}

JpegReader::~JpegReader() = default;

QSize JpegReader::StoredSize() const
{
    // The size before any scaling; Width and Height give the decoded size once Start has run.
    return {static_cast<int>(s_->info.image_width), static_cast<int>(s_->info.image_height)};
}

bool JpegReader::PlainColour() const
{
    const jpeg_decompress_struct& i = s_->info;
    // Chroma at one sample per block, so that the luma factors alone name the sampling.
    const auto single = [&](int c) { return i.comp_info[c].h_samp_factor == 1 && i.comp_info[c].v_samp_factor == 1; };
    // Accepts grey with one component, or three-component YCbCr or RGB whose second and third
    // components are 1x1; every other layout is rejected.
    return (i.num_components == 1 && i.jpeg_color_space == JCS_GRAYSCALE) ||
           (i.num_components == 3 && (i.jpeg_color_space == JCS_YCbCr || i.jpeg_color_space == JCS_RGB) &&
            single(1) && single(2));
}

JpegSampling JpegReader::Sampling() const
{
    const jpeg_component_info& luma = s_->info.comp_info[0];
    // For 4:2:0 the luma factors are 2 and 2.
    return {luma.h_samp_factor, luma.v_samp_factor};
}

JpegMetadata JpegReader::Metadata() const
{
    JpegMetadata m;
    for (jpeg_saved_marker_ptr p = s_->info.marker_list; p != nullptr; p = p->next) {
        const std::string payload(reinterpret_cast<const char*>(p->data), p->data_length);
        if (p->marker == JPEG_COM)
            m.comments.push_back(payload);
        else if (p->marker == JPEG_APP0 + 1 && std::string_view(payload).substr(0, 6) == kExifHeader && m.exif.empty())
            m.exif = payload;
        else if (p->marker == JPEG_APP0 + 1)
            m.otherApp1.push_back(payload);
        else if (p->marker == JPEG_APP0 + 13)
            m.photoshop = payload;
    }
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    // The library joins the APP2 chunks into one malloc'd buffer, which is freed once copied.
    if (jpeg_read_icc_profile(&s_->info, &icc, &iccLength) && icc != nullptr) {
        m.icc.assign(reinterpret_cast<const char*>(icc), iccLength);
        std::free(icc);
    }
    // The density ImageMagick takes: JFIF's, else EXIF's resolution.
    if (s_->info.saw_JFIF_marker) {
        m.densityUnit = s_->info.density_unit;
        m.xDensity = s_->info.X_density;
        m.yDensity = s_->info.Y_density;
    } else if (const auto x = ExifNumber(m.exif, 0x011a), y = ExifNumber(m.exif, 0x011b); x && y && *x >= 1 && *y >= 1) {
        m.densityUnit = DensityUnit(ExifNumber(m.exif, 0x0128));
        m.xDensity = static_cast<int>(std::min(std::lround(*x), 65535L));
        m.yDensity = static_cast<int>(std::min(std::lround(*y), 65535L));
    }
    return m;
}

int JpegReader::EighthsCovering(QSize stored, QSize atLeast)
{
    // For a stored size of 4000 x 3000 and atLeast 800 x 600: n=1 gives 500 x 375, which is too
    // small, and n=2 gives 1000 x 750, so the result is 2.
    for (int n = 1; n < 8; ++n) {
        // libjpeg rounds the scaled size up.
        const long long w = (static_cast<long long>(stored.width()) * n + 7) / 8;
        const long long h = (static_cast<long long>(stored.height()) * n + 7) / 8;
        if (w >= atLeast.width() && h >= atLeast.height())
            return n;
    }
    // Full size, which is also the result when atLeast exceeds the stored size.
    return 8;
}

void JpegReader::Start(int eighths)
{
    // Out-of-range values are clamped: 0 decodes at 1/8 and 12 at full size.
    s_->info.scale_num = static_cast<unsigned>(std::clamp(eighths, 1, 8));
    s_->info.scale_denom = 8;
    // Grey stays grey, and every other accepted layout is decoded as RGB.
    s_->info.out_color_space = s_->info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&s_->info);
    // One buffer of output_width times output_components bytes is reused for every row.
    s_->row.resize(static_cast<std::size_t>(s_->info.output_width) * static_cast<std::size_t>(s_->info.output_components));
    s_->started = true;
}

int JpegReader::Width() const { return static_cast<int>(s_->info.output_width); }
int JpegReader::Height() const { return static_cast<int>(s_->info.output_height); }
int JpegReader::Channels() const { return s_->info.output_components; }

const std::uint8_t* JpegReader::NextRow()
{
    JSAMPROW row = s_->row.data();
    // Asking for a row past the last one throws.
    if (jpeg_read_scanlines(&s_->info, &row, 1) != 1)
        throw JpegError("no more rows");
    // Reading on to the end of the file is what finds junk or a missing end after the last row.
    if (s_->info.output_scanline == s_->info.output_height)
        jpeg_finish_decompress(&s_->info);
    // The pointer stays valid only until the next call, which overwrites the same buffer.
    return s_->row.data();
}

// Empty when libjpeg gave no warning. Finishing after the last row can still add one, so read it
// after all rows.
const std::string& JpegReader::Warning() const { return s_->errors.firstWarning; }

QByteArray EncodeJpeg(RowSource& source, int quality, JpegSampling sampling, const JpegMetadata& metadata)
{
    Compressor c;
    jpeg_compress_struct& info = c.info;
    info.image_width = static_cast<JDIMENSION>(source.Width());
    info.image_height = static_cast<JDIMENSION>(source.Height());
    info.input_components = source.Channels();
    // A one-channel source is written as greyscale, any other as RGB.
    info.in_color_space = source.Channels() == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    const int q = std::clamp(quality, 1, 100);
    // TRUE keeps quantizer values within baseline's 8-bit range at low qualities.
    jpeg_set_quality(&info, q, TRUE);
    // ImageMagick's choice, which decides the pixels: the fast integer DCT up to quality 90, the
    // accurate one above.
    info.dct_method = q > 90 ? JDCT_ISLOW : JDCT_IFAST;
    // Huffman tables made for the picture save a few per cent, but libjpeg then holds every
    // coefficient of the picture until the end; only small pictures get them.
    info.optimize_coding = static_cast<long long>(source.Width()) * source.Height() <= kOptimizeLimit;
    // Only the luma factors are set; the defaults keep chroma at 1x1, so 2 and 2 give 4:2:0.
    // Factors are clamped to libjpeg's 1..4.
    if (source.Channels() == 3) {
        info.comp_info[0].h_samp_factor = std::clamp(sampling.h, 1, 4);
        info.comp_info[0].v_samp_factor = std::clamp(sampling.v, 1, 4);
    }
    info.write_JFIF_header = TRUE;
    // The unit and densities are narrowed to JFIF's 8-bit and 16-bit fields.
    info.density_unit = static_cast<UINT8>(metadata.densityUnit);
    info.X_density = static_cast<UINT16>(metadata.xDensity);
    info.Y_density = static_cast<UINT16>(metadata.yDensity);
    // Markers can be written only between jpeg_start_compress and the first scanline, so they come
    // here.
    jpeg_start_compress(&info, TRUE);
    for (const std::string& comment : metadata.comments)
        WriteMarker(info, JPEG_COM, comment);
    WriteMarker(info, JPEG_APP0 + 13, metadata.photoshop);
    WriteMarker(info, JPEG_APP0 + 1, metadata.exif);
    if (!metadata.icc.empty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(metadata.icc.data()), static_cast<unsigned>(metadata.icc.size()));
    for (const std::string& app1 : metadata.otherApp1)
        WriteMarker(info, JPEG_APP0 + 1, app1);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(source.NextRow());
        // Each row must hold Width times Channels bytes.
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Only the first `used` bytes are returned; the spare space after them is dropped.
    return QByteArray(reinterpret_cast<const char*>(c.destination.bytes.data()), static_cast<qsizetype>(c.destination.used));
}
