// An 8-bit grayscale PNG written with zlib: the picture is black and grays
// on white, so one channel holds it exactly, in a quarter of the bytes a
// colour image takes (and so a quarter of the time to compress).
#pragma once

#include <cstdint>
#include <string>

namespace quintrel {

// The PNG of an image `width` by `height` whose pixel (x, y) is
// rows[y * stride + x], 0 black to 255 white, or its inverse (255 - value)
// when `inverted` (coverage, as an alpha-only drawing surface holds it).
// Raises kErrPictureNotDrawn when zlib fails.
std::string GrayPng(const std::uint8_t* rows, int width, int height, int stride, bool inverted);

}  // namespace quintrel
