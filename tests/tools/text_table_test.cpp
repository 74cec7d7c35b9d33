// Columns count characters, not bytes, and keep a long cell whole; fixed
// decimals round as printf does.
#include "text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quintrel {
namespace {

using sim_tool::TAlign;
using sim_tool::TColumn;

TEST(TextTable, PadsByCharactersAndKeepsLongCellsWhole) {
  const std::vector<TColumn> columns = {{6, TAlign::Left}, {4, TAlign::Right, 2}};
  struct TRow {
    std::vector<std::string> Cells;
    const char* Row;
  };
  const TRow rows[] = {
      {{"ab", "7"}, "ab         7"},
      {{"Caf\xC3\xA9", "12"}, "Caf\xC3\xA9      12"},  // é is one character of two bytes
      {{"toolong!", "12345"}, "toolong!  12345"},      // nothing cut, the rest shifts
      {{"", ""}, "            "},
  };
  for (const TRow& row : rows) EXPECT_EQ(sim_tool::TableRow(columns, row.Cells), row.Row);
}

// A chance that is neither 0 nor 1 never prints as either.
TEST(TextTable, PercentsKeepAChanceBelowOneFromShowingAsOneHundred) {
  const struct {
    double P;
    const char* Text;
  } rows[] = {{0, "0.00"},         {0.00004, "<0.01"},  {0.00005, "0.01"},     {0.123456, "12.35"},
              {0.999949, "99.99"}, {0.99996, ">99.99"}, {1 - 1e-12, ">99.99"}, {1, "100.00"}};
  for (const auto& row : rows) EXPECT_EQ(sim_tool::PercentText(row.P), row.Text) << row.P;
}

}  // namespace
}  // namespace quintrel
