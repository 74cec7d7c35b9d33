// The picture drawn by Cairo with Pango: PDF and PNG from the same layout the
// SVG is written from.
#pragma once

#include <string>

#include "picture/picture_layout.h"

namespace quintrel {

// One page of the picture's size (points, landscape) with vector lines and
// embedded, selectable text. Raises kErrPictureNotDrawn when Cairo fails.
std::string PicturePdf(const TPicture& picture);

// The picture scaled to `width` pixels, the height in proportion, on white:
// a gray PNG when every ink is a gray, else an RGB one.
// Raises kErrPictureNotDrawn when Cairo fails (a size it cannot allocate).
std::string PicturePng(const TPicture& picture, int width);

}  // namespace quintrel
