// A picture written to a file as SVG, PDF or PNG: the one way the
// command-line tool and the window save pictures, the bracket's and the
// calibration plot's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_bracket.h"
#include "picture/picture_layout.h"

namespace quintrel {

enum class TPictureFormat { Svg, Pdf, Png };

// The format named by a file name's extension, ".svg", ".pdf" or ".png" in
// any case; nothing for any other name.
std::optional<TPictureFormat> PictureFormatOf(std::string_view path);

// The format named "svg", "pdf" or "png" (as the tool's --format takes it);
// nothing for any other name.
std::optional<TPictureFormat> PictureFormatNamed(std::string_view name);

// "svg", "pdf", "png": every format's name, in that order.
std::vector<std::string> PictureFormatNames();

inline constexpr int kDefaultPngWidth = 2400;
inline constexpr int kSmallestPngWidth = 200;
inline constexpr int kLargestPngWidth = 16000;

struct TPictureOptions {
  TPaper Paper = TPaper::A4;        // the page of the layout (and of the PDF)
  int PngWidth = kDefaultPngWidth;  // pixels; the height keeps the page's proportions
  // The format a saved file is written in; nothing: the one its name's
  // extension names.
  std::optional<TPictureFormat> Format = std::nullopt;
};

// A picture laid out for the measure it is fitted with: LayoutPicture of a
// bracket on its paper, LayoutCalibrationPlot of a plot.
using TPictureLayout = std::function<TPicture(const TTextMeasure& measure)>;

// The bytes of the picture `layout` lays out with Pango's measure, in the
// format: the SVG written by PictureSvg, or a one-page PDF of the picture's
// page (vector lines, selectable text), or a PNG of png_width pixels on
// white. Raises the input/output error kErrPictureNotDrawn when the drawing
// library fails (a png_width outside kSmallestPngWidth..kLargestPngWidth
// among them).
std::string RenderPictureLayout(const TPictureLayout& layout, TPictureFormat format, int png_width);

// RenderPictureLayout in `format`, or without one in the format of the
// path's extension, then saved as the bracket file is (ReplaceFileContents):
// no half-written picture is left. Without a format, a name without a
// picture extension is refused before anything is drawn ("Invalid filename"
// with the extensions named); a drawing or save failure raises its
// input/output error and leaves any old file whole.
void SavePictureLayout(const TPictureLayout& layout, const std::string& path, int png_width,
                       std::optional<TPictureFormat> format = std::nullopt);

// The bracket laid out on the options' paper (LayoutPicture), rendered and
// saved as above (in the options' Format when it has one), a PNG PngWidth
// pixels wide: the one way the window and the tool save a bracket picture.
std::string RenderPicture(const TPictureBracket& bracket, TPictureFormat format,
                          const TPictureOptions& options);
void SavePicture(const TPictureBracket& bracket, const std::string& path,
                 const TPictureOptions& options);

}  // namespace quintrel
