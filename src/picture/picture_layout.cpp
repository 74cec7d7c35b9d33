#include "picture/picture_layout.h"

#include <array>
#include <optional>
#include <string>

#include "data/regions.h"
#include "quintrel/version.h"

namespace quintrel {

namespace {

// Page and rows, in points.
constexpr double kMargin = 20;
constexpr double kTitleBaseline = kMargin + 14;
constexpr double kBracketTop = kMargin + 34;  // below the title and the column headings
constexpr double kFooterBand = 12;            // between the last row and the margin
constexpr double kRegionGap = 10;             // between a side's two regions
constexpr double kTeamColumns = 2.1;          // a Teams column is this many others wide
constexpr double kTextLift = 0.3;    // from a slot's line up to its text's baseline, in ems
constexpr double kRowLineAt = 0.85;  // where in its row a team's line lies
constexpr double kPad = 2;           // between a column's edge and its text
constexpr double kRankZone = 10;     // a team's rank, right-aligned in it
constexpr double kRecordZone = 36;   // the most a team's "wins-losses" may take
constexpr double kChanceZone = 22;   // a chance, right-aligned in it

constexpr TFontStyle kSlotFont{7, false};
constexpr TFontStyle kChanceFont{6, false};
constexpr TFontStyle kHeadingFont{6, false};
constexpr TFontStyle kRegionFont{12, true};
constexpr TFontStyle kChampionFont{10, true};
constexpr TFontStyle kTitleFont{16, true};
constexpr TFontStyle kFooterFont{6, false};
constexpr TFontStyle kActualFont{6, false};
constexpr double kActualDrop = 7;  // from a slot's line down to the baseline of its actual winner

constexpr int kSideOrigins = kOrigins / 2;  // South and East on the left, West and Mid West right
constexpr int kRegionRows = kOrigins / kRegionCount;
constexpr int kChampionLevel = kLevels - 1;
constexpr int kFinalistsLevel = kLevels - 2;

constexpr std::array<std::string_view, kLevels> kHeadings = {
    "Teams", "Last 32", "Last 16", "Last 8", "Final Four", "Finalists", "Champion"};

// Places texts and lines given in the coordinates of the left side; on the
// right side they are mirrored, anchors too, so the right half reads from
// the outside in.
class TPainter {
 public:
  TPainter(TPicture& picture, const TTextMeasure& measure) : picture_(picture), measure_(measure) {}

  void SetMirrored(bool mirrored) { mirrored_ = mirrored; }

  double X(double x) const { return mirrored_ ? picture_.Width - x : x; }

  void Line(double x1, double y1, double x2, double y2) {
    picture_.Lines.push_back({X(x1), y1, X(x2), y2});
  }

  // Fits text into max_width and places it; returns its width.
  double Text(std::string_view utf8, double x, double y, TTextAnchor anchor, TFontStyle font,
              double max_width, TInk ink = TInk::Text, std::string id = {}, bool struck = false) {
    if (mirrored_ && anchor != TTextAnchor::Middle) {
      anchor = anchor == TTextAnchor::Start ? TTextAnchor::End : TTextAnchor::Start;
    }
    std::optional<TPictureText> text =
        FittedText(utf8, X(x), y, anchor, font, max_width, measure_, ink);
    if (!text) return 0;
    text->Id = std::move(id);
    text->Struck = struck;
    picture_.Texts.push_back(std::move(*text));
    return picture_.Texts.back().Width;
  }

 private:
  TPicture& picture_;
  const TTextMeasure& measure_;
  bool mirrored_ = false;
};

class TLayout {
 public:
  TLayout(const TPictureBracket& bracket, TPaper paper, const TTextMeasure& measure)
      : bracket_(bracket), painter_(picture_, measure) {
    const TPageSize page = PageSize(paper);
    picture_.Width = page.Width;
    picture_.Height = page.Height;
    unit_ = (page.Width - 2 * kMargin) / (2 * kTeamColumns + 2 * (kFinalistsLevel));
    pitch_ = (page.Height - kMargin - kFooterBand - kBracketTop - kRegionGap) / kSideOrigins;
  }

  TPicture Build() {
    for (int side = 0; side < 2; ++side) {
      painter_.SetMirrored(side == 1);
      Headings();
      for (int region = 1 + 2 * side; region <= 2 + 2 * side; ++region) RegionName(region);
    }
    for (int level = 0; level <= kFinalistsLevel; ++level) {
      for (int slot = 0; slot < LevelSlots(level); ++slot) Slot(level, slot);
    }
    painter_.SetMirrored(false);
    Champion();
    TitleAndFooter();
    return std::move(picture_);
  }

 private:
  double Middle() const { return picture_.Width / 2; }

  static std::string SlotId(int level, int slot) {
    const TTableSlot table_slot = LevelSlot(level, slot);
    return std::string(TableName(table_slot.Table)) + "-" + std::to_string(table_slot.Slot);
  }

  // A level's column on the left side: Teams, Last32 .. FinalFour, then the
  // Finalists up to the middle.
  double ColumnStart(int level) const {
    return level == 0 ? kMargin : kMargin + kTeamColumns * unit_ + (level - 1) * unit_;
  }
  double ColumnEnd(int level) const {
    return level == 0 ? kMargin + kTeamColumns * unit_ : ColumnStart(level) + unit_;
  }

  double RowY(int row) const {
    return kBracketTop + (row + kRowLineAt) * pitch_ + (row >= kRegionRows ? kRegionGap : 0);
  }

  // The y of a slot's line; a game's slot lies midway between its two feeders.
  double SlotY(int level, int slot) const {
    if (level == 0) return RowY(slot % kSideOrigins);
    if (level == kChampionLevel) return SlotY(kFinalistsLevel, 0) - 3 * pitch_;
    return (SlotY(level - 1, 2 * slot) + SlotY(level - 1, 2 * slot + 1)) / 2;
  }

  void Headings() {
    for (int level = 0; level < kFinalistsLevel; ++level) {
      const double start = ColumnStart(level);
      const double end = ColumnEnd(level);
      painter_.Text(kHeadings[static_cast<std::size_t>(level)], (start + end) / 2, kBracketTop - 3,
                    TTextAnchor::Middle, kHeadingFont, end - start - 2 * kPad, TInk::Faint);
    }
  }

  void RegionName(int region) {
    // In the free space above the region's Last8 and Final Four slots.
    const int first_row = ((region - 1) % 2) * kRegionRows;
    painter_.Text(quintrel::RegionName(region), ColumnEnd(3), RowY(first_row + 2),
                  TTextAnchor::Middle, kRegionFont, 2 * unit_ - 8 * kPad);
  }

  void Slot(int level, int slot) {
    painter_.SetMirrored(FirstOrigin(level, slot) >= kSideOrigins);
    const double start = ColumnStart(level);
    const double end = ColumnEnd(level);
    const double y = SlotY(level, slot);
    painter_.Line(start, y, end, y);
    if (level > 0) {
      painter_.Line(start, SlotY(level - 1, 2 * slot), start, SlotY(level - 1, 2 * slot + 1));
    }
    const TPictureSlot& shown = bracket_.Slots[static_cast<std::size_t>(FlatSlot(level, slot))];
    const double baseline = y - kTextLift * kSlotFont.Size;
    double right = end - kPad;  // what the holder's texts may reach
    if (shown.Chance) {
      painter_.Text(ChanceText(*shown.Chance), right, baseline, TTextAnchor::End, kChanceFont,
                    kChanceZone, TInk::Faint, SlotId(level, slot) + "-chance");
      right -= kChanceZone + kPad;
    }
    if (!shown.Holder || IsZeroRecord(*shown.Holder)) return;
    const TTeam& team = *shown.Holder;
    double left = start + kPad;
    if (level == 0) {
      painter_.Text(std::to_string(team.Rank), start + kRankZone, baseline, TTextAnchor::End,
                    kSlotFont, kRankZone - kPad);
      left = start + kRankZone + kPad + 1;
      const std::string record = std::to_string(team.Wins) + "-" + std::to_string(team.Losses);
      right -= painter_.Text(record, right, baseline, TTextAnchor::End, kSlotFont, kRecordZone);
      right -= kPad + 1;
    }
    painter_.Text(DrawableName(NameOf(team)), left, baseline, TTextAnchor::Start, kSlotFont,
                  right - left, MarkInk(shown.Mark), SlotId(level, slot),
                  shown.Mark == TSlotMark::Struck);
    if (shown.Actual) {
      painter_.Text(DrawableName(NameOf(*shown.Actual)), start + kPad, y + kActualDrop,
                    TTextAnchor::Start, kActualFont, end - start - 2 * kPad, TInk::Text,
                    SlotId(level, slot) + "-actual");
    }
  }

  static TInk MarkInk(TSlotMark mark) {
    switch (mark) {
      case TSlotMark::Right: return TInk::Right;
      case TSlotMark::Struck: return TInk::Wrong;
      case TSlotMark::Plain: break;
    }
    return TInk::Text;
  }

  void Champion() {
    const double middle = Middle();
    const double y = SlotY(kChampionLevel, 0);
    const double half = unit_ - 3 * kPad;
    painter_.Line(middle, SlotY(kFinalistsLevel, 0), middle, y);
    painter_.Line(middle - half, y, middle + half, y);
    painter_.Text(kHeadings[kChampionLevel], middle, y - 16, TTextAnchor::Middle, kHeadingFont,
                  2 * half, TInk::Faint);
    painter_.Text(kHeadings[kFinalistsLevel], middle, kBracketTop - 3, TTextAnchor::Middle,
                  kHeadingFont, 2 * unit_ - 2 * kPad, TInk::Faint);
    const TPictureSlot& shown =
        bracket_.Slots[static_cast<std::size_t>(FlatSlot(kChampionLevel, 0))];
    if (shown.Holder && !IsZeroRecord(*shown.Holder)) {
      painter_.Text(DrawableName(NameOf(*shown.Holder)), middle, y - kTextLift * kChampionFont.Size,
                    TTextAnchor::Middle, kChampionFont, 2 * half, MarkInk(shown.Mark),
                    SlotId(kChampionLevel, 0), shown.Mark == TSlotMark::Struck);
    }
    // The actual champion under the line, left of the finalists' connector.
    if (shown.Actual) {
      painter_.Text(DrawableName(NameOf(*shown.Actual)), middle - kPad, y + kActualDrop,
                    TTextAnchor::End, kActualFont, half - kPad, TInk::Text,
                    SlotId(kChampionLevel, 0) + "-actual");
    }
    // A picked champion's chance: at the line's right end, on the heading's
    // row, clear of the name and of the finalists' connector.
    if (shown.Chance) {
      painter_.Text(ChanceText(*shown.Chance), middle + half, y - 16, TTextAnchor::End, kChanceFont,
                    kChanceZone, TInk::Faint, SlotId(kChampionLevel, 0) + "-chance");
    }
  }

  void TitleAndFooter() {
    const double room = picture_.Width - 2 * kMargin;
    std::string title = DrawableText(bracket_.Title);
    if (!bracket_.Standing.empty()) title += " \u00B7 " + DrawableText(bracket_.Standing);
    painter_.Text(title, Middle(), kTitleBaseline, TTextAnchor::Middle, kTitleFont, room);
    std::string footer = bracket_.Footer;
    if (!footer.empty()) footer += " \u00B7 ";
    footer += "Quintrel ";
    footer += kVersion;
    painter_.Text(footer, Middle(), picture_.Height - kMargin + 2, TTextAnchor::Middle, kFooterFont,
                  room, TInk::Faint);
  }

  const TPictureBracket& bracket_;
  TPicture picture_;
  TPainter painter_;
  double unit_ = 0;   // the width of a column after Teams
  double pitch_ = 0;  // the height of a team's row
};

}  // namespace

TPageSize PageSize(TPaper paper) {
  switch (paper) {
    case TPaper::Letter: return {792, 612};
    case TPaper::A4: break;
  }
  return {841.89, 595.28};  // 297 mm by 210 mm
}

std::optional<TPictureText> FittedText(std::string_view utf8, double x, double y,
                                       TTextAnchor anchor, TFontStyle font, double max_width,
                                       const TTextMeasure& measure, TInk ink) {
  TFittedText fitted = FitText(utf8, max_width, font, measure);
  if (fitted.Text.empty()) return std::nullopt;
  TPictureText text;
  text.X = x;
  text.Y = y;
  text.Font = fitted.Font;
  text.Anchor = anchor;
  text.Ink = ink;
  text.Width = fitted.Width;
  if (fitted.Shortened) text.Full = std::string(utf8);
  text.Text = std::move(fitted.Text);
  return text;
}

TPicture LayoutPicture(const TPictureBracket& bracket, TPaper paper, const TTextMeasure& measure) {
  return TLayout(bracket, paper, measure).Build();
}

}  // namespace quintrel
