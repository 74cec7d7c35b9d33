/*
 * Measures text widths with one Pango layout on a private context, set up with the same unhinted
 * metrics and font settings the Cairo renderer draws with, so measured and drawn widths agree.
 */
#include "picture/render/pango_measure.h"

#include <pango/pangocairo.h>

#include "picture/render/pango_text.h"

namespace quintrel {

struct TPangoMeasure::TState {
  PangoContext* Context = nullptr;
  PangoLayout* Layout = nullptr;
};

TPangoMeasure::TPangoMeasure() : state_(std::make_unique<TState>()) {
  state_->Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  UseUnhintedMetrics(state_->Context);
  state_->Layout = pango_layout_new(state_->Context);
}

TPangoMeasure::~TPangoMeasure() {
  // The layout is released before the context it was created on.
  g_object_unref(state_->Layout);
  g_object_unref(state_->Context);
}

double TPangoMeasure::Width(std::string_view utf8, const TFontStyle& font) const {
  SetLayoutText(state_->Layout, utf8, font);
  PangoRectangle logical;
  pango_layout_get_extents(state_->Layout, nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

}  // namespace quintrel
