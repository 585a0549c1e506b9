/*
 * Encodes a picture as PNG bytes in memory: libpng writes through AppendToString into a string,
 * and the rows come one at a time from the caller's filler into one reused buffer. A libpng error
 * jumps back to the setjmp, which frees libpng's structures and gives an empty string.
 */
#include "png_out/png_out.h"

#include <png.h>

#include <vector>

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  // The io pointer is &out, set by png_set_write_fn, so each chunk libpng emits lands in the
  // string that is returned.
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

void NoWarning(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePngRows(int width, int height, int channels, const PngRowFiller& fill_row) {
  std::string out;
  if (width <= 0 || height <= 0)
    return out;
  // Errors end in the longjmp below; warnings are not for the user.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, NoWarning);
  if (!png)
    return out;
  png_infop info = png_create_info_struct(png);
  // One row of width times channels bytes, made before setjmp so a jump back finds it built; 10
  // RGBA pixels take 40 bytes.
  std::vector<png_byte> row(size_t(width) * size_t(channels));
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::string();
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  const int type = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    fill_row(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}
