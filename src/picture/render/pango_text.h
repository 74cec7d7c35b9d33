// The Pango settings the measure and the renderers share, so that a text is
// drawn exactly as wide as it was measured.
#pragma once

#include <pango/pango.h>

#include "picture/text_fit.h"

namespace quintrel {

// Unhinted metrics and outlines on the layout's context: widths scale with
// the size, on a PDF page and at any PNG width alike.
void UseUnhintedMetrics(PangoContext* context);

// The picture's family at the style's size (in user units) and weight, with
// the text, on the layout.
void SetLayoutText(PangoLayout* layout, std::string_view utf8, const TFontStyle& font);

}  // namespace quintrel
