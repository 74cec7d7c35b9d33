// Readable text in columns, and numbers with a fixed count of decimals: the
// one way the writers pad and round, instead of each doing it by hand.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "data/numbers.h"

namespace quintrel::sim_tool {

enum class TAlign { Left, Right };

// One column: the cell padded with spaces to Width characters (a longer cell
// is kept whole, shifting the rest of the row), after Gap spaces.
struct TColumn {
  std::size_t Width;
  TAlign Align;
  std::size_t Gap = 0;
};

// Characters, not bytes, of UTF-8 text: what a terminal gives a column.
std::size_t TextWidth(std::string_view utf8);

// text padded with spaces to width characters on the side away from align.
std::string Padded(std::string_view text, std::size_t width, TAlign align);

// One row: each cell in its column, in order, without a line end. There are
// as many cells as columns.
std::string TableRow(std::span<const TColumn> columns, std::span<const std::string> cells);

// value with ten significant digits, as printf's "%.10g" writes it.
std::string SignificantText(double value);

// A probability in percent with two decimals, without the sign: a chance
// that is neither 0 nor 1 never prints as either ("<0.01", ">99.99").
std::string PercentText(double p);

}  // namespace quintrel::sim_tool
