// `quintrel-sim picture`'s formats: the picture drawn as SVG, PDF or PNG.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "format_table.h"
#include "picture/picture_bracket.h"
#include "picture/render/picture_file.h"

namespace quintrel::sim_tool {

// What the picture command drew: the bracket and how to lay it out.
struct TPictureOutcome {
  TPictureBracket Bracket;
  TPictureOptions Options;
};

// svg, pdf and png, each writing RenderPicture's bytes.
std::span<const TOutputFormat<TPictureOutcome>> PictureFormats();

// The format of a file name's extension (PictureFormatOf); nullptr for a name
// without a picture extension.
const TOutputFormat<TPictureOutcome>* PictureFormatOfPath(std::string_view path);

}  // namespace quintrel::sim_tool
