// A bracket picture written to a file as SVG, PDF or PNG: the one function
// the command-line tool and the window both save pictures with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "picture/picture_bracket.h"
#include "picture/picture_layout.h"

namespace quintrel {

enum class TPictureFormat { Svg, Pdf, Png };

// The format named by a file name's extension, ".svg", ".pdf" or ".png" in
// any case; nothing for any other name.
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);

inline constexpr int kDefaultPngWidth = 2400;
inline constexpr int kSmallestPngWidth = 200;
inline constexpr int kLargestPngWidth = 16000;

struct TPictureOptions {
  TPaper Paper = TPaper::A4;        // the page of the layout (and of the PDF)
  int PngWidth = kDefaultPngWidth;  // pixels; the height keeps the page's proportions
};

// The picture's bytes in the format: laid out on the paper with Pango's
// measure, then the SVG written by PictureSvg, or a one-page landscape PDF
// (vector lines, selectable text), or a PNG of PngWidth pixels on white.
// Raises the input/output error kErrPictureNotDrawn when the drawing library
// fails (a PngWidth outside kSmallestPngWidth..kLargestPngWidth among them).
std::string RenderPicture(const TPictureBracket& bracket, TPictureFormat format,
                          const TPictureOptions& options);

// RenderPicture in the format of the path's extension, then saved as the
// bracket file is (ReplaceFileContents): no half-written picture is left. A
// name without a picture extension is refused before anything is drawn
// ("Invalid filename" with the extensions named); a drawing or save failure
// raises its input/output error and leaves any old file whole.
void SavePicture(const TPictureBracket& bracket, const std::string& path,
                 const TPictureOptions& options);

}  // namespace quintrel
