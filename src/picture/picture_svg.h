// The picture as SVG written by the program itself, so that every name and
// number stays a <text> element a reader can search and select (drawing
// libraries write SVG text as glyph outlines).
#pragma once

#include <string>

#include "picture/picture_layout.h"

namespace quintrel {

// A whole SVG document of the picture: the page in points, a white ground,
// the lines, and every text as <text> in the picture's font family with its
// measured width as textLength (so a reader with another font still keeps it
// in its room). A shortened text is wrapped in a <g> whose <title> holds the
// whole text; a struck text is followed by its strike as a <line> in its ink.
// Cannot fail.
std::string PictureSvg(const TPicture& picture);

}  // namespace quintrel
