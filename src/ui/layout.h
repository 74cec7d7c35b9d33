// The window's layout as data: every control with its parent, place and size
// (client coordinates of its parent), text, typing flag, font and tab
// position. The window is built from this description once, at start-up.
#pragma once

#include <string>
#include <vector>

namespace quintrel {

enum class TControlKind { PageControl, TabSheet, Label, Edit, Button };

// Every control uses the window font; these are the exceptions.
enum class TControlFont { Plain, Bold, BoldRed };

inline constexpr char kWindowName[] = "Form1";

struct TControlLayout {
  std::string Name;
  TControlKind Kind;
  std::string Parent;  // kWindowName, "PageControl1" for a tab sheet, or a tab sheet
  int Left = 0;
  int Top = 0;
  int Width = 0;  // 0 for a label: it sizes itself to its caption
  int Height = 0;
  std::string Text;  // caption or initial text
  bool ReadOnly = false;
  TControlFont Font = TControlFont::Plain;
  int TabOrder = -1;  // position among the parent's tab stops (a sheet: its page); -1 none
};

struct TWindowSpec {
  const char* Caption;
  int Left;  // outer position, frame included
  int Top;
  int OuterWidth;
  int OuterHeight;
  // The client area that a typical sizable frame (4-pixel borders, 19-pixel
  // caption bar) turns into the outer size above.
  int ClientWidth;
  int ClientHeight;
};

inline constexpr int kFrameBorder = 4;
inline constexpr int kCaptionBar = 19;
inline constexpr TWindowSpec kWindow = {"Quintrel 2015",
                                        213,
                                        185,
                                        659,
                                        493,
                                        659 - 2 * kFrameBorder,
                                        493 - 2 * kFrameBorder - kCaptionBar};

// The window font: "MS Sans Serif" 8 point, 11 pixels character height.
inline constexpr char kFontFamily[] = "MS Sans Serif";
inline constexpr int kFontCharHeight = 11;

inline constexpr int kEditHeight = 21;
inline constexpr int kLabelHeight = 13;
inline constexpr int kTimerInterval = 553;  // ms between two stirrings of the random source

// Every control of the window, parents before their children: the controls
// placed on the window, the page control's four sheets, then each sheet's
// header labels and boxes.
const std::vector<TControlLayout>& WindowLayout();

}  // namespace quintrel
