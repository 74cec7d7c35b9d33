/*
 * Test helpers for the picture code: a rough text measure, a geometric check of a laid-out
 * TPicture, and an SVG reader built on expat. LayoutFaults tests each text's box against the page
 * margins, against every later text, and against every line's box widened by half the line width.
 * ParseSvg runs three expat callbacks that share one TParseState. StartElement records the root's
 * size, opens a TSvgText for each <text> and points Target at the string that should receive
 * character data. CharacterData appends to that string, and EndElement closes it.
 */
#include "picture_checks.h"

#include <expat.h>

#include <algorithm>

#include "data/utf8.h"

namespace quintrel::testing {

// The loop has no increment, so it relies on DecodeUtf8 moving pos past each whole character.
// Example: "WMa" in bold at size 10 gives 1 + 1 + 0.5 = 2.5 ems, then 2.5 * 10 * 1.12 = 28.
double THalfEmMeasure::Width(std::string_view utf8, const TFontStyle& font) const {
  double ems = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, pos);
    ems += c == 'W' || c == 'M' ? 1 : 0.5;
  }
  return ems * font.Size * (font.Bold ? 1.12 : 1);
}

namespace {

constexpr double kPageMargin = 10;

std::string Describe(const TPictureText& text) {
  return "\"" + text.Text + "\" at (" + std::to_string(text.X) + ", " + std::to_string(text.Y) +
         ")";
}

// The comparison is strict, so ranges that only touch do not overlap: [0,5] and [5,9] give min 5 >
// max 5, which is false.
bool Overlap(double a1, double a2, double b1, double b2) {
  return std::min(a2, b2) > std::max(a1, b1);
}

}  // namespace

// A single text can report several faults. Each pair of texts is checked once, because j starts
// after i.
std::vector<std::string> LayoutFaults(const TPicture& picture) {
  std::vector<std::string> faults;
  const auto& texts = picture.Texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TPictureText& a = texts[i];
    const double left = a.Left();
    const double right = left + a.Width;
    // The check uses the text's whole box, so a text fails if any of its four edges crosses the
    // 10-point margin.
    if (left < kPageMargin || right > picture.Width - kPageMargin || a.Top() < kPageMargin ||
        a.Bottom() > picture.Height - kPageMargin) {
      faults.push_back(Describe(a) + " leaves the page");
    }
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TPictureText& b = texts[j];
      if (Overlap(left, right, b.Left(), b.Left() + b.Width) &&
          Overlap(a.Top(), a.Bottom(), b.Top(), b.Bottom())) {
        faults.push_back(Describe(a) + " overlaps " + Describe(b));
      }
    }
    for (const TPictureLine& line : picture.Lines) {
      // Sorting the endpoints gives a valid range even when a line is drawn right-to-left or
      // bottom-to-top.
      const double x1 = std::min(line.X1, line.X2), x2 = std::max(line.X1, line.X2);
      const double y1 = std::min(line.Y1, line.Y2), y2 = std::max(line.Y1, line.Y2);
      // A line's own width counts on both sides.
      const double half = kLineWidth / 2;
      // A horizontal or vertical line is an empty range on one axis (y1 == y2). The half-width
      // padding gives it the thickness needed to overlap a text.
      if (Overlap(left, right, x1 - half, x2 + half) &&
          Overlap(a.Top(), a.Bottom(), y1 - half, y2 + half)) {
        faults.push_back(Describe(a) + " meets the line from (" + std::to_string(line.X1) + ", " +
                         std::to_string(line.Y1) + ")");
      }
    }
  }
  return faults;
}

// With duplicate ids, the earliest text in document order is returned.
const TSvgText* TSvgDocument::Find(const std::string& id) const {
  for (const TSvgText& text : Texts) {
    if (text.Id == id) return &text;
  }
  return nullptr;
}

int TSvgDocument::Count(const std::string& name) const {
  // A text whose Text and Title both equal the name is counted only once.
  return static_cast<int>(std::count_if(Texts.begin(), Texts.end(), [&name](const TSvgText& t) {
    return t.Text == name || t.Title == name;
  }));
}

namespace {

// Target is non-null only inside a <title> or <text>, so whitespace between other elements is
// dropped.
struct TParseState {
  TSvgDocument* Document;
  int Depth = 0;
  std::string* Target = nullptr;  // where character data goes
  std::string PendingTitle;       // of the <g> being read
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<TParseState*>(data);
  const std::string element = name;
  auto attribute = [attributes](const std::string& wanted) {
    for (int i = 0; attributes[i] != nullptr; i += 2) {
      if (wanted == attributes[i]) return std::string(attributes[i + 1]);
    }
    return std::string();
  };
  // The post-increment makes this true only for the first element, which is the root.
  if (state.Depth++ == 0) {
    state.Document->RootName = element;
    state.Document->Width = attribute("width");
    state.Document->Height = attribute("height");
  }
  // Clearing on entry keeps the previous group's title from attaching to texts in this group.
  if (element == "g") state.PendingTitle.clear();
  if (element == "title") state.Target = &state.PendingTitle;
  if (element == "text") {
    // push_back can move earlier elements, so Target is taken from back() only after the push.
    state.Document->Texts.push_back({attribute("id"), "", state.PendingTitle, attribute("fill")});
    state.Target = &state.Document->Texts.back().Text;
  }
  // A line with a stroke of its own strikes the text before it (the
  // bracket's lines take theirs from their group).
  if (element == "line" && !attribute("stroke").empty() && !state.Document->Texts.empty()) {
    state.Document->Texts.back().Struck = true;
  }
}

void EndElement(void* data, const XML_Char* name) {
  auto& state = *static_cast<TParseState*>(data);
  --state.Depth;
  const std::string element = name;
  // Resetting Target stops the character data that follows from leaking into the closed text or
  // title.
  if (element == "title" || element == "text") state.Target = nullptr;
  if (element == "g") state.PendingTitle.clear();
}

void CharacterData(void* data, const XML_Char* chars, int length) {
  auto& state = *static_cast<TParseState*>(data);
  // Expat may split one element's text across several calls, so the chunks are appended.
  if (state.Target != nullptr) state.Target->append(chars, static_cast<std::size_t>(length));
}

}  // namespace

TSvgDocument ParseSvg(const std::string& svg) {
  TSvgDocument document;
  TParseState state{&document, 0, nullptr, {}};
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, CharacterData);
  // The final-buffer flag is 1 because the whole document is passed in a single call.
  document.WellFormed =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  if (!document.WellFormed) {
    document.Error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser));
  }
  // The error text and line number are read before the parser is freed, since both come from it.
  XML_ParserFree(parser);
  return document;
}

}  // namespace quintrel::testing
