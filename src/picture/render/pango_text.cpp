/*
 * Holds the two Pango settings that TPangoMeasure and the Cairo renderer both apply, so a text is
 * laid out identically when measured and when drawn.
 */
#include "picture/render/pango_text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

namespace quintrel {

void UseUnhintedMetrics(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
}

void SetLayoutText(PangoLayout* layout, std::string_view utf8, const TFontStyle& font) {
  PangoFontDescription* description = pango_font_description_from_string(kPictureFontFamily);
  // The absolute size is in Pango units of user space: a size of 9.5 becomes 9728 with PANGO_SCALE
  // at 1024.
  pango_font_description_set_absolute_size(description, std::round(font.Size * PANGO_SCALE));
  pango_font_description_set_weight(description,
                                    font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  // The explicit length lets a string_view that is not NUL-terminated be passed.
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace quintrel
