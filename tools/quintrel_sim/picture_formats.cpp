/*
 * Pairs svg, pdf and png with writers that each emit RenderPicture's bytes for the outcome's
 * bracket and options. It also maps a file name's extension onto the matching table entry, or
 * nullptr.
 */
#include "picture_formats.h"

#include <ostream>

namespace quintrel::sim_tool {

namespace {

template <TPictureFormat Format>
void WritePicture(std::ostream& out, const TPictureOutcome& outcome) {
  out << RenderPicture(outcome.Bracket, Format, outcome.Options);
}

constexpr TOutputFormat<TPictureOutcome> kPictureFormats[] = {
    {"svg", WritePicture<TPictureFormat::Svg>},
    {"pdf", WritePicture<TPictureFormat::Pdf>},
    {"png", WritePicture<TPictureFormat::Png>},
};

}  // namespace

std::span<const TOutputFormat<TPictureOutcome>> PictureFormats() { return kPictureFormats; }

const TOutputFormat<TPictureOutcome>* PictureFormatOfPath(std::string_view path) {
  const std::optional<TPictureFormat> format = PictureFormatOf(path);
  if (!format) return nullptr;
  // Svg breaks to the final lookup, so every format the extension can yield ends at a table entry.
  switch (*format) {
    case TPictureFormat::Pdf: return FindFormat(PictureFormats(), "pdf");
    case TPictureFormat::Png: return FindFormat(PictureFormats(), "png");
    case TPictureFormat::Svg: break;
  }
  return FindFormat(PictureFormats(), "svg");
}

}  // namespace quintrel::sim_tool
