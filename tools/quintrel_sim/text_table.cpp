/*
 * Pads UTF-8 cells to widths counted in characters and writes numbers as text.
 */
#include "text_table.h"

#include <cstdio>

namespace quintrel::sim_tool {

std::size_t TextWidth(std::string_view utf8) {
  std::size_t width = 0;
  // Counts the bytes that are not continuation bytes (10xxxxxx): "é", two bytes, counts 1.
  for (const char c : utf8) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return width;
}

std::string Padded(std::string_view text, std::size_t width, TAlign align) {
  const std::size_t shown = TextWidth(text);
  // A cell already wider gets no padding; the check keeps the unsigned subtraction from wrapping.
  const std::string padding(shown < width ? width - shown : 0, ' ');
  return align == TAlign::Left ? std::string(text) + padding : padding + std::string(text);
}

std::string TableRow(std::span<const TColumn> columns, std::span<const std::string> cells) {
  std::string row;
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    row.append(columns[i].Gap, ' ');
    row += Padded(cells[i], columns[i].Width, columns[i].Align);
  }
  return row;
}

std::string SignificantText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string PercentText(double p) {
  // With two decimals 0.00004 would read 0.00 and 0.99996 would read 100.00, so these ends print
  // as bounds.
  if (p > 0 && p < 0.00005) return "<0.01";
  if (p < 1 && p >= 0.99995) return ">99.99";
  return FixedText(p * 100, 2);
}

}  // namespace quintrel::sim_tool
