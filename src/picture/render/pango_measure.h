// Text widths as Pango lays the picture's font out through fontconfig: the
// measure the layout fits every text with before Cairo draws it.
#pragma once

#include <memory>

#include "picture/text_fit.h"

namespace quintrel {

class TPangoMeasure final : public TTextMeasure {
 public:
  // Opens a Pango context on the default font map (fontconfig), with metrics
  // unhinted so that widths grow exactly with the size, as the renderers draw.
  TPangoMeasure();
  ~TPangoMeasure() override;
  TPangoMeasure(const TPangoMeasure&) = delete;
  TPangoMeasure& operator=(const TPangoMeasure&) = delete;

  double Width(std::string_view utf8, const TFontStyle& font) const override;

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace quintrel
