// The drawing library behind the picture: the text measure the layout fits
// every text with, and the PDF and PNG drawn from that layout (Cairo with
// Pango). A table of plain functions, because the window links it in while
// the command-line tool loads it only when it draws a picture: its libraries
// take longer to load than most of the tool's commands take to run.
#pragma once

#include <string>

#include "picture/picture_layout.h"
#include "picture/render/picture_file.h"

namespace quintrel {

// Raised when a loaded renderer was built from other sources than the
// program that loads it; both sides of the table must agree on it.
inline constexpr int kPictureRendererVersion = 2;

// A drawing failure as the renderer reports it: the code and message of the
// input/output error the caller raises.
struct TDrawFailure {
  int Code = 0;
  std::string Message;
};

// Every entry catches its own failures: nothing is thrown across the table,
// so a loaded renderer never unwinds through the program that loaded it.
struct TPictureRenderer {
  int Version = kPictureRendererVersion;
  // A text measure of the picture's font, for the caller to delete; nullptr
  // when the font library cannot start.
  TTextMeasure* (*NewMeasure)() noexcept = nullptr;
  // The picture drawn as a PDF, or as a PNG of png_width pixels (format Svg
  // is not drawn here: the SVG is written by the core). True with the bytes
  // in `bytes`; false with `failure` set and `bytes` unspecified.
  bool (*Draw)(const TPicture& picture, TPictureFormat format, int png_width, std::string& bytes,
               TDrawFailure& failure) noexcept = nullptr;
};

// The renderer of this build, on Cairo and Pango (linked in, or in the module
// the tool loads).
const TPictureRenderer& CairoRenderer();

// The renderer this program draws with. The window links CairoRenderer in;
// the command-line tool loads it (picture_loader.h). Raises the input/output
// error kErrPictureNotDrawn, naming the file and why, when it cannot be had;
// nothing is changed then, and the next call tries again.
const TPictureRenderer& PictureRenderer();

}  // namespace quintrel
