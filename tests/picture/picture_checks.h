// Checks shared by the picture tests: what a laid-out picture must never do
// (overlap, leave the page, run into a line), a simple measure to lay out
// with, and an SVG read back by a real XML parser.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "picture/picture_layout.h"
#include "picture/text_fit.h"

namespace quintrel::testing {

// Every character half an em wide but W and M a whole one (bold a little
// wider): enough to lay out with when the font does not matter.
class THalfEmMeasure final : public TTextMeasure {
 public:
  double Width(std::string_view utf8, const TFontStyle& font) const override;
};

// One description per fault: two texts whose boxes meet, a text not wholly
// inside the page's margins (10 points), a text whose box a line crosses.
std::vector<std::string> LayoutFaults(const TPicture& picture);

struct TSvgText {
  std::string Id;
  std::string Text;     // the character data of the <text>
  std::string Title;    // the <title> of the <g> around it, if any
  std::string Fill;     // its fill attribute; empty for the picture's black
  bool Struck = false;  // a line of its own ink strikes it
};

struct TSvgDocument {
  bool WellFormed = false;
  std::string Error;  // the parser's message when not well-formed
  std::string RootName;
  std::string Width, Height;  // the root's attributes
  std::vector<TSvgText> Texts;

  // The text with this id; nullptr when there is none.
  const TSvgText* Find(const std::string& id) const;
  // How many texts show this name in full (as text, or as the title of a shortened one).
  int Count(const std::string& name) const;
};

// Parses the SVG with expat.
TSvgDocument ParseSvg(const std::string& svg);

}  // namespace quintrel::testing
