#include "ui/layout.h"

#include <algorithm>
#include <array>

#include "data/regions.h"
#include "data/tables.h"
#include "ui/control_map.h"

namespace quintrel {

namespace {

using enum TControlKind;

// The controls placed directly on the window.
std::vector<TControlLayout> WindowControls() {
  return {
      {"PageControl1", PageControl, kWindowName, 8, 8, 393, 441, "", false, TControlFont::Plain, 0},
      {"Label1", Label, kWindowName, 416, 72, 0, kLabelHeight, "Final Four"},
      {"Edit158", Edit, kWindowName, 408, 104, 81, kEditHeight, "", true, TControlFont::Plain, 5},
      {"Edit231", Edit, kWindowName, 408, 168, 81, kEditHeight, "", true, TControlFont::Plain, 6},
      {"Edit389", Edit, kWindowName, 408, 232, 81, kEditHeight, "", true, TControlFont::Plain, 7},
      {"Edit468", Edit, kWindowName, 408, 296, 81, kEditHeight, "", true, TControlFont::Plain, 8},
      {"Edit7", Edit, kWindowName, 488, 136, 89, kEditHeight, "", true, TControlFont::Bold, 1},
      {"Edit8", Edit, kWindowName, 488, 264, 89, kEditHeight, "", true, TControlFont::Bold, 2},
      {"Label2", Label, kWindowName, 568, 176, 0, kLabelHeight, "Champions"},
      {"Edit9", Edit, kWindowName, 568, 200, 81, kEditHeight, "", true, TControlFont::BoldRed, 3},
      {"Button2", Button, kWindowName, 496, 352, 75, 25, "Run", false, TControlFont::Bold, 4},
      {"Label3", Label, kWindowName, 440, 428, 0, kLabelHeight, "Random Seed"},
      {"Edit10", Edit, kWindowName, 528, 424, 49, kEditHeight, "0", false, TControlFont::Plain, 9},
  };
}

// What sets one region's tab apart from the others.
struct TRegionLayout {
  const char* Sheet;
  std::array<const char*, 4> Headers;  // over the Name, Rank, Wins and Loss columns
  int NumberHeaderShift;               // how far the Rank, Wins and Loss headings stand left
  bool WinsAcceptTyping;
  bool LastRowTabsLast;  // row 16 and the boxes beside it come last in the tab order
};

constexpr std::array<TRegionLayout, kRegionCount> kRegions = {{
    {"TabSheet1", {"Label5", "Label6", "Label7", "Label8"}, 0, false, true},
    {"TabSheet2", {"Label9", "Label10", "Label11", "Label12"}, 0, true, false},
    {"TabSheet3", {"Label17", "Label18", "Label19", "Label20"}, 0, true, false},
    {"TabSheet4", {"Label21", "Label22", "Label23", "Label24"}, 8, true, false},
}};

struct TColumn {
  const char* Header;
  int Left;
  int Width;
};
constexpr std::array<TColumn, 4> kRowColumns = {
    {{"Name", 8, 81}, {"Rank", 96, 25}, {"Wins", 128, 25}, {"Loss", 160, 25}}};
constexpr int kHeaderTop = 8;
constexpr int kRowPitch = 24;  // row r stands at top 24r

// A result column: box i (from 1) stands at top Pitch * i - Offset, level with
// the middle of the two rows or boxes that feed it.
struct TResultColumn {
  TTableId Table;
  int Left;
  int Width;
  int Pitch;
  int Offset;
};
constexpr std::array<TResultColumn, 3> kResultColumns = {{
    {TTableId::Last32, 192, 65, 48, 8},
    {TTableId::Last16, 264, 65, 96, 32},
    {TTableId::Last8, 304, 73, 192, 80},
}};

// The boxes of one tab in their regular tab order: the Name boxes top to
// bottom, then row by row Rank, Wins and Loss, then the result columns left
// to right, each top to bottom.
struct TTabBox {
  TControlLayout Layout;
  bool InLastRow;  // row 16, or a result box at the bottom of its column
};

std::vector<TTabBox> RegionBoxes(int region, const TRegionLayout& layout) {
  std::vector<TTabBox> boxes;
  auto add = [&](TBoxNumber number, int left, int top, int width, bool read_only, bool last) {
    boxes.push_back(
        {{BoxName(number), Edit, layout.Sheet, left, top, width, kEditHeight, "", read_only},
         last});
  };
  const TSlotRange rows = RegionSlots(TTableId::Teams, region);
  for (int r = 1; r <= rows.Count(); ++r) {
    add(RowBoxes(rows.First + r - 1).Name, kRowColumns[0].Left, kRowPitch * r, kRowColumns[0].Width,
        true, r == rows.Count());
  }
  for (int r = 1; r <= rows.Count(); ++r) {
    const TRowBoxes& row = RowBoxes(rows.First + r - 1);
    const bool last = r == rows.Count();
    const int top = kRowPitch * r;
    add(row.Rank, kRowColumns[1].Left, top, kRowColumns[1].Width, true, last);
    add(row.Wins, kRowColumns[2].Left, top, kRowColumns[2].Width, !layout.WinsAcceptTyping, last);
    add(row.Loss, kRowColumns[3].Left, top, kRowColumns[3].Width, false, last);
  }
  for (const TResultColumn& column : kResultColumns) {
    const TSlotRange slots = RegionSlots(column.Table, region);
    for (int i = 1; i <= slots.Count(); ++i) {
      // The bottom box of a column waits on row 16 only in the first two rounds.
      const bool last = i == slots.Count() && column.Table != TTableId::Last8;
      add(ResultBox(column.Table, slots.First + i - 1), column.Left,
          column.Pitch * i - column.Offset, column.Width, true, last);
    }
  }
  return boxes;
}

void AddRegion(std::vector<TControlLayout>& layout, int region) {
  const TRegionLayout& tab = kRegions[static_cast<std::size_t>(region - 1)];
  for (std::size_t c = 0; c < kRowColumns.size(); ++c) {
    const int shift = c == 0 ? 0 : tab.NumberHeaderShift;
    layout.push_back({tab.Headers[c], Label, tab.Sheet, kRowColumns[c].Left - shift, kHeaderTop, 0,
                      kLabelHeight, kRowColumns[c].Header});
  }
  std::vector<TTabBox> boxes = RegionBoxes(region, tab);
  if (tab.LastRowTabsLast) {
    std::stable_partition(boxes.begin(), boxes.end(),
                          [](const TTabBox& box) { return !box.InLastRow; });
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i].Layout.TabOrder = static_cast<int>(i);
    layout.push_back(std::move(boxes[i].Layout));
  }
}

std::vector<TControlLayout> BuildLayout() {
  std::vector<TControlLayout> layout = WindowControls();
  for (int region = 1; region <= kRegionCount; ++region) {
    const TRegionLayout& tab = kRegions[static_cast<std::size_t>(region - 1)];
    layout.push_back({tab.Sheet, TabSheet, "PageControl1", 0, 0, 0, 0,
                      std::string(RegionName(region)), false, TControlFont::Plain, region - 1});
  }
  for (int region = 1; region <= kRegionCount; ++region) AddRegion(layout, region);
  return layout;
}

}  // namespace

const std::vector<TControlLayout>& WindowLayout() {
  static const std::vector<TControlLayout> layout = BuildLayout();
  return layout;
}

}  // namespace quintrel
