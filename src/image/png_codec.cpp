// PNG decoding through libpng's classic API (so 16-bit
// samples are reduced without any gamma conversion); encoding through its
// simplified API with the default settings, and through the classic API
// where the compression level and filters are chosen.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

#include "image/codecs.h"
#include "image/pixel_convert.h"
#include "image/png_encode.h"

namespace vellicor {
namespace {

// The input and how far libpng has read into it; pos stays at or below data.size().
struct Reader {
  codecs::Bytes data;
  std::size_t pos = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error ends in on_error, which jumps away, so the copy below runs only when n bytes are
  // left.
  if (reader->data.size() - reader->pos < n) png_error(png, "truncated PNG image");
  std::memcpy(out, reader->data.data() + reader->pos, n);
  reader->pos += n;
}

// Receives libpng's message by way of the error pointer; the initial text stands if no message was
// stored.
struct ErrorText {
  std::string text = "damaged PNG image";
};

void on_error(png_structp png, png_const_charp message) {
  // The message is copied before the jump, which abandons libpng's stack frames and any buffer in
  // them.
  static_cast<ErrorText*>(png_get_error_ptr(png))->text = message;
  // libpng requires that an error handler does not return; this lands in the setjmp of the
  // function that made the struct.
  png_longjmp(png, 1);
}
void on_warning(png_structp, png_const_charp) {}

void write_bytes(png_structp png, png_bytep data, png_size_t n) {
  // `out` in encode_png_fast is the string behind the io pointer; it grows as libpng hands over
  // finished pieces.
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
void flush_nothing(png_structp) {}

ColorLayout layout_of(int channels) {
  switch (channels) {
    case 1:
      return ColorLayout::Gray;
    case 2:
      return ColorLayout::GrayAlpha;
    case 4:
      return ColorLayout::Rgba;
    default:
      return ColorLayout::Rgb;
  }
}

png_uint_32 format_of(ColorLayout layout) {
  switch (layout) {
    case ColorLayout::Gray:
      return PNG_FORMAT_GRAY;
    case ColorLayout::GrayAlpha:
      return PNG_FORMAT_GA;
    case ColorLayout::Rgb:
      return PNG_FORMAT_RGB;
    case ColorLayout::Rgba:
      return PNG_FORMAT_RGBA;
  }
  return PNG_FORMAT_RGB;
}

}  // namespace

namespace codecs {

Result<Image, std::string> decode_png(Bytes data, const DecodeLimit& limit) {
  ErrorText error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  if (!png) return err(std::string("out of memory"));
  png_infop info = png_create_info_struct(png);
  Reader reader{data};
  Image image;
  std::vector<png_bytep> rows;
  // The objects with destructors are declared above, so a jump back here does not skip any of
  // their lifetimes. A null info short-circuits past setjmp into the same cleanup, which accepts
  // it.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(error.text);
  }
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);
  // A first check on the header's size, counting one channel, before the transforms are set up.
  if (auto refused = limit.refusal(png_get_image_width(png, info), png_get_image_height(png, info), 1)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(*refused);
  }
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  // Makes the getters below report the layout after the transforms: a palette file then has 3
  // channels, or 4 with tRNS. The transforms must be requested before this call.
  png_read_update_info(png, info);
  // Checked again with the real channel count, before the pixel buffer is allocated.
  if (auto refused =
          limit.refusal(png_get_image_width(png, info), png_get_image_height(png, info), png_get_channels(png, info))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return err(*refused);
  }
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.layout = layout_of(png_get_channels(png, info));
  image.pixels.resize(image.row_bytes() * image.height);
  rows.resize(image.height);
  // An interlaced file is read in several passes over the same rows, so libpng gets pointers into
  // the whole picture. They hold because pixels is not resized again.
  for (std::uint32_t y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + image.row_bytes() * y;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace codecs

Result<std::string, std::string> encode_png(const Image& image) {
  png_image png;
  // The simplified API expects a zeroed struct apart from the fields set here. It reports failure
  // by its return value and png.message, so no setjmp is needed.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = format_of(image.layout);
  // The macro gives an upper bound for the file's size, so one write is enough; the string is then
  // cut to the size written.
  std::string out(PNG_IMAGE_PNG_SIZE_MAX(png), '\0');
  png_alloc_size_t size = out.size();
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr))
    return err(std::string(png.message));
  out.resize(size);
  return out;
}

Result<std::string, std::string> encode_png_fast(const Image& image) {
  const Image rgba = convert_layout(image, ColorLayout::Rgba);
  ErrorText error;
  std::string out;
  // The pointers lead into `rgba`, which must stay alive and unchanged until the image is written.
  std::vector<png_const_bytep> rows(rgba.height);
  for (std::uint32_t y = 0; y < rgba.height; ++y) rows[y] = rgba.pixels.data() + rgba.row_bytes() * y;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_error, on_warning);
  if (!png) return err(std::string("out of memory"));
  png_infop info = png_create_info_struct(png);
  // From here a libpng error returns to this branch, and whatever had been appended to `out` is
  // dropped.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return err(error.text);
  }
  png_set_write_fn(png, &out, write_bytes, flush_nothing);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, rgba.width, rgba.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // The cast is for libpng's non-const parameter; the rows are only read.
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace vellicor
