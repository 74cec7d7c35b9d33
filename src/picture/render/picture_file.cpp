/*
 * Chooses a picture's format from a name, lays the picture out with the renderer's text measure,
 * turns it into SVG, PDF or PNG bytes, and saves them. The save functions lead to
 * RenderPictureLayout, which gets the renderer, makes its measure and runs the layout with it. It
 * then writes the SVG itself or asks the renderer to draw. kFormats is the one table behind every
 * name lookup.
 */
#include "picture/render/picture_file.h"

#include <cctype>
#include <memory>

#include "data/error.h"
#include "picture/picture_svg.h"
#include "picture/render/picture_renderer.h"
#include "storage/safe_save.h"

namespace quintrel {

namespace {

struct TFormatName {
  std::string_view Extension;
  TPictureFormat Format;
};

// The table's order is the order PictureFormatNames lists and the order PictureFormatOf tries.
constexpr TFormatName kFormats[] = {
    {".svg", TPictureFormat::Svg}, {".pdf", TPictureFormat::Pdf}, {".png", TPictureFormat::Png}};

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  const std::string_view tail = text.substr(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    // Only the text is lowered, so `end` must already be in lower case: "Bracket.PNG" matches
    // ".png".
    if (std::tolower(static_cast<unsigned char>(tail[i])) != end[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(std::string_view path) {
  for (const TFormatName& name : kFormats) {
    if (EndsWithIgnoringCase(path, name.Extension)) return name.Format;
  }
  return std::nullopt;
}

std::optional<TPictureFormat> PictureFormatNamed(std::string_view name) {
  for (const TFormatName& format : kFormats) {
    // The name is compared without the leading dot and with case: "png" matches, "PNG" does not.
    if (format.Extension.substr(1) == name) return format.Format;
  }
  return std::nullopt;
}

std::vector<std::string> PictureFormatNames() {
  std::vector<std::string> names;
  for (const TFormatName& format : kFormats) names.emplace_back(format.Extension.substr(1));
  return names;
}

std::string RenderPictureLayout(const TPictureLayout& layout, TPictureFormat format,
                                int png_width) {
  // The width is checked before the renderer is loaded, so a bad width fails without loading it.
  if (format == TPictureFormat::Png &&
      (png_width < kSmallestPngWidth || png_width > kLargestPngWidth)) {
    throw TError::InputOutputWithMessage(kErrPictureNotDrawn,
                                         "Cannot draw the picture: a PNG is " +
                                             std::to_string(kSmallestPngWidth) + " to " +
                                             std::to_string(kLargestPngWidth) + " pixels wide");
  }
  const TPictureRenderer& renderer = PictureRenderer();
  const std::unique_ptr<TTextMeasure> measure(renderer.NewMeasure());
  if (!measure) {
    throw TError::InputOutputWithMessage(kErrPictureNotDrawn,
                                         "Cannot draw the picture: its font cannot be opened");
  }
  // SVG needs the measure too, because the layout fits every text with it; only PDF and PNG go
  // through the renderer's Draw.
  const TPicture picture = layout(*measure);
  if (format == TPictureFormat::Svg) return PictureSvg(picture);
  std::string bytes;
  TDrawFailure failure;
  if (!renderer.Draw(picture, format, png_width, bytes, failure)) {
    throw TError::InputOutputWithMessage(
        failure.Code, failure.Message.empty() ? "Cannot draw the picture" : failure.Message);
  }
  return bytes;
}

void SavePictureLayout(const TPictureLayout& layout, const std::string& path, int png_width,
                       std::optional<TPictureFormat> format) {
  if (!format) format = PictureFormatOf(path);
  if (!format) {
    throw TError::InputOutput(kErrInvalidFilename, "a picture's name ends in .svg, .pdf or .png");
  }
  // All the bytes are rendered before the file is touched, so a drawing failure leaves any old
  // file as it was.
  ReplaceFileContents(path, RenderPictureLayout(layout, *format, png_width));
}

namespace {

TPictureLayout BracketLayout(const TPictureBracket& bracket, TPaper paper) {
  // The lambda holds the bracket by reference, so the layout must run while the bracket is alive,
  // as the callers below do within one call.
  return [&bracket, paper](const TTextMeasure& measure) {
    return LayoutPicture(bracket, paper, measure);
  };
}

}  // namespace

std::string RenderPicture(const TPictureBracket& bracket, TPictureFormat format,
                          const TPictureOptions& options) {
  return RenderPictureLayout(BracketLayout(bracket, options.Paper), format, options.PngWidth);
}

void SavePicture(const TPictureBracket& bracket, const std::string& path,
                 const TPictureOptions& options) {
  SavePictureLayout(BracketLayout(bracket, options.Paper), path, options.PngWidth, options.Format);
}

}  // namespace quintrel
