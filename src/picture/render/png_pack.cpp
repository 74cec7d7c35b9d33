#include "picture/render/png_pack.h"

#include <zlib.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "data/error.h"

namespace quintrel {

namespace {

void Append32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  Append32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t crc_from = png.size();
  png.append(type);
  png.append(data);
  const auto* crc_bytes = reinterpret_cast<const Bytef*>(png.data() + crc_from);
  Append32(png, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), crc_bytes,
                                                 static_cast<uInt>(png.size() - crc_from))));
}

[[noreturn]] void ZlibFailed(int status) {
  throw TError::InputOutputWithMessage(
      kErrPictureNotDrawn, "Cannot write the PNG: zlib error " + std::to_string(status));
}

// The PNG of filtered rows (each a filter byte 0, then its pixels) of the
// colour type (0 gray, 2 RGB), 8 bits a sample.
std::string PackPng(const std::vector<std::uint8_t>& raw, int width, int height, char colour_type) {
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  // A fast level: the image is mostly white and packs well at any level.
  const int status = compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, raw.data(),
                               static_cast<uLong>(raw.size()), Z_BEST_SPEED);
  if (status != Z_OK) ZlibFailed(status);
  packed.resize(packed_size);

  std::string header;
  Append32(header, static_cast<std::uint32_t>(width));
  Append32(header, static_cast<std::uint32_t>(height));
  header += '\x08';  // 8 bits
  header += colour_type;
  header += std::string_view("\x00\x00\x00", 3);  // deflate, no filter choice, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::string GrayPng(const std::uint8_t* rows, int width, int height, int stride, bool inverted) {
  // Every row: filter type 0 (none), then its pixels.
  const std::size_t row_bytes = static_cast<std::size_t>(width) + 1;
  std::vector<std::uint8_t> raw(row_bytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = raw.data() + static_cast<std::size_t>(y) * row_bytes;
    const std::uint8_t* in = rows + static_cast<std::ptrdiff_t>(y) * stride;
    out[0] = 0;
    for (int x = 0; x < width; ++x) out[x + 1] = inverted ? 255 - in[x] : in[x];
  }
  return PackPng(raw, width, height, '\x00');
}

std::string ColourPng(const std::uint8_t* rows, int width, int height, int stride) {
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(width) + 1;
  std::vector<std::uint8_t> raw(row_bytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = raw.data() + static_cast<std::size_t>(y) * row_bytes;
    const std::uint8_t* in = rows + static_cast<std::ptrdiff_t>(y) * stride;
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, in + 4 * static_cast<std::ptrdiff_t>(x), sizeof pixel);
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
    }
  }
  return PackPng(raw, width, height, '\x02');
}

}  // namespace quintrel
