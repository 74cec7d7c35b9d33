/*
 * Turns a TPicture into one SVG string by concatenation. PictureSvg writes the root element, a
 * white background rect and one stroked group holding every line, then hands each text to
 * AppendText. Numbers pass through Number, colours through Color and every string from the picture
 * through Escaped, so the output is well-formed XML whatever the names hold. The root's fill is
 * the Text ink, which lets AppendText leave fill off texts in that ink.
 */
#include "picture/picture_svg.h"

#include <cstdio>
#include <string_view>

namespace quintrel {

namespace {

// A coordinate with at most two decimals and no trailing zeros.
std::string Number(double value) {
  // Trailing zeros go first and the point after them, so the loop stops at the point and never
  // eats integer digits: 12.50 gives "12.5", 10.00 gives "10", and -0.001 rounds to "-0.00", then
  // "-0", which the last step turns into "0".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string Color(TInk ink) {
  char buffer[8];
  // Seven characters plus the terminator fill the buffer exactly: 0x1a7f37 gives "#1a7f37".
  std::snprintf(buffer, sizeof buffer, "#%06x", InkColor(ink));
  return buffer;
}

// Text content or an attribute value, with the five XML special characters escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string_view AnchorName(TTextAnchor anchor) {
  switch (anchor) {
    case TTextAnchor::Middle: return "middle";
    case TTextAnchor::End: return "end";
    case TTextAnchor::Start: break;
  }
  return "start";
}

void AppendText(std::string& svg, const TPictureText& text) {
  // A shortened text is wrapped in a group whose title holds the whole text, which a viewer shows
  // as a tooltip; the closing tag below depends on the same test.
  if (!text.Full.empty()) svg += "<g><title>" + Escaped(text.Full) + "</title>";
  svg += "<text";
  if (!text.Id.empty()) svg += " id=\"" + Escaped(text.Id) + "\"";
  svg += " x=\"" + Number(text.X) + "\" y=\"" + Number(text.Y) + "\" font-size=\"" +
         Number(text.Font.Size) + "\"";
  if (text.Font.Bold) svg += " font-weight=\"bold\"";
  if (text.Anchor != TTextAnchor::Start) {
    svg += " text-anchor=\"";
    svg += AnchorName(text.Anchor);
    svg += "\"";
  }
  if (text.Ink != TInk::Text) svg += " fill=\"" + Color(text.Ink) + "\"";
  // spacingAndGlyphs stretches or squeezes the glyphs so the text spans exactly the width measured
  // at layout time, even in another font.
  svg += " textLength=\"" + Number(text.Width) + "\" lengthAdjust=\"spacingAndGlyphs\">";
  svg += Escaped(text.Text);
  svg += "</text>";
  if (text.Struck) {
    svg += "<line x1=\"" + Number(text.Left()) + "\" y1=\"" + Number(text.StrikeY()) + "\" x2=\"" +
           Number(text.Left() + text.Width) + "\" y2=\"" + Number(text.StrikeY()) + "\" stroke=\"" +
           Color(text.Ink) + "\" stroke-width=\"" + Number(kLineWidth) + "\"/>";
  }
  if (!text.Full.empty()) svg += "</g>";
  svg += "\n";
}

}  // namespace

std::string PictureSvg(const TPicture& picture) {
  const std::string width = Number(picture.Width);
  const std::string height = Number(picture.Height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
         "pt\" height=\"" + height + "pt\" viewBox=\"0 0 " + width + " " + height +
         "\" font-family=\"" + Escaped(kPictureFontFamily) + "\" fill=\"" + Color(TInk::Text) +
         "\">\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  // The stroke settings sit on the group, so each line element carries only its coordinates.
  svg += "<g stroke=\"" + Color(TInk::Line) + "\" stroke-width=\"" + Number(kLineWidth) +
         "\" stroke-linecap=\"square\">\n";
  for (const TPictureLine& line : picture.Lines) {
    svg += "<line x1=\"" + Number(line.X1) + "\" y1=\"" + Number(line.Y1) + "\" x2=\"" +
           Number(line.X2) + "\" y2=\"" + Number(line.Y2) + "\"/>\n";
  }
  svg += "</g>\n";
  for (const TPictureText& text : picture.Texts) AppendText(svg, text);
  svg += "</svg>\n";
  return svg;
}

}  // namespace quintrel
