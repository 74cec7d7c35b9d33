// PNG files written with zlib from a drawn image: 8-bit gray when the picture
// is black and grays on white, so one channel holds it exactly, in a quarter
// of the bytes a colour image takes (and so a quarter of the time to
// compress); 8-bit RGB when it has colour.
#pragma once

#include <cstdint>
#include <string>

namespace quintrel {

// The gray PNG of an image `width` by `height` whose pixel (x, y) is
// rows[y * stride + x], 0 black to 255 white, or its inverse (255 - value)
// when `inverted` (coverage, as an alpha-only drawing surface holds it).
// Raises kErrPictureNotDrawn when zlib fails.
std::string GrayPng(const std::uint8_t* rows, int width, int height, int stride, bool inverted);

// The RGB PNG of an image whose pixel (x, y) is the 32-bit word at
// rows + y * stride + 4 * x in the machine's byte order, 0x00RRGGBB (as
// Cairo's RGB24 surface holds it). Raises kErrPictureNotDrawn when zlib
// fails.
std::string ColourPng(const std::uint8_t* rows, int width, int height, int stride);

}  // namespace quintrel
