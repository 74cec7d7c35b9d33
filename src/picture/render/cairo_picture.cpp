/*
 * Draws a TPicture with Cairo, with text laid out by Pango, onto a PDF stream or onto an in-memory
 * image that is then packed as a PNG. PicturePdf and PicturePng create the surface and both go
 * through DrawOn, which makes a context, applies the scale, runs Draw and turns any Cairo error
 * into kErrPictureNotDrawn. Each entry point destroys its surface on every path and rethrows after
 * cleanup. When every text ink is a gray, the PNG path paints ink coverage on an alpha-only
 * surface instead of colour.
 */
#include "picture/render/cairo_picture.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "data/error.h"
#include "picture/render/pango_text.h"
#include "picture/render/png_pack.h"
#include "quintrel/version.h"

namespace quintrel {

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void CheckStatus(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw TError::InputOutputWithMessage(
        kErrPictureNotDrawn,
        std::string("Cannot draw the picture: ") + cairo_status_to_string(status));
  }
}

// How a page is painted: in colour on white, or as the coverage of ink on an
// alpha-only surface (for a picture whose inks are all grays: coverage 1 is
// black).
enum class TPaint { Colour, Coverage };

void SetInk(cairo_t* cr, TInk ink, TPaint paint) {
  const unsigned rgb = InkColor(ink);
  const double red = ((rgb >> 16) & 0xFF) / 255.0;
  const double green = ((rgb >> 8) & 0xFF) / 255.0;
  const double blue = (rgb & 0xFF) / 255.0;
  if (paint == TPaint::Coverage) {
    // Coverage is one minus the mean of the channels: black gives alpha 1, and the Line ink
    // 0x444444 gives 1 - 68/255, about 0.73.
    cairo_set_source_rgba(cr, 0, 0, 0, 1 - (red + green + blue) / 3);
  } else {
    cairo_set_source_rgb(cr, red, green, blue);
  }
}

void Draw(cairo_t* cr, const TPicture& picture, TPaint paint) {
  if (paint == TPaint::Colour) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }

  SetInk(cr, TInk::Line, paint);
  cairo_set_line_width(cr, kLineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  for (const TPictureLine& line : picture.Lines) {
    cairo_move_to(cr, line.X1, line.Y1);
    cairo_line_to(cr, line.X2, line.Y2);
  }
  // Every line joins one path, and a single stroke draws them all.
  cairo_stroke(cr);

  PangoLayout* layout = pango_cairo_create_layout(cr);
  UseUnhintedMetrics(pango_layout_get_context(layout));
  pango_layout_context_changed(layout);
  for (const TPictureText& text : picture.Texts) {
    SetLayoutText(layout, text.Text, text.Font);
    // Pango places a layout by its top-left corner, so the baseline offset, converted from Pango
    // units, is subtracted from Y to put the baseline at Y.
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    SetInk(cr, text.Ink, paint);
    cairo_move_to(cr, text.Left(), text.Y - baseline);
    pango_cairo_show_layout(cr, layout);
    if (text.Struck) {
      // The strike reuses the text's ink that was just set, along with the line width and cap set
      // for the lines above.
      cairo_move_to(cr, text.Left(), text.StrikeY());
      cairo_line_to(cr, text.Left() + text.Width, text.StrikeY());
      cairo_stroke(cr);
    }
  }
  g_object_unref(layout);
}

// Draws the picture at the scale on the surface; raises Cairo's error.
void DrawOn(cairo_surface_t* surface, const TPicture& picture, double scale, TPaint paint) {
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  Draw(cr, picture, paint);
  // The status belongs to the context, so it is read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  CheckStatus(status);
}

bool AllGray(const TPicture& picture) {
  for (const TPictureText& text : picture.Texts) {
    if (!IsGray(text.Ink)) return false;
  }
  return true;
}

}  // namespace

std::string PicturePdf(const TPicture& picture) {
  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, picture.Width, picture.Height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 (std::string("Quintrel ") + kVersion).c_str());
  try {
    DrawOn(surface, picture, 1, TPaint::Colour);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  // Finishing makes Cairo emit the rest of the document through AppendBytes, so the surface's
  // status is read after it.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  CheckStatus(status);
  return bytes;
}

std::string PicturePng(const TPicture& picture, int width) {
  // A page 800 points wide drawn 2400 pixels wide has scale 3, so a 600-point height becomes 1800
  // pixels.
  const double scale = width / picture.Width;
  const int height = static_cast<int>(std::lround(picture.Height * scale));
  // A picture in grays: coverage in one byte a pixel, a quarter of a colour
  // image's memory and of the bytes to compress, and the same grays.
  const bool gray = AllGray(picture);
  // Only the texts' inks are checked, because Draw always strokes the lines in the Line ink.
  cairo_surface_t* surface =
      cairo_image_surface_create(gray ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_RGB24, width, height);
  std::string bytes;
  try {
    CheckStatus(cairo_surface_status(surface));
    DrawOn(surface, picture, scale, gray ? TPaint::Coverage : TPaint::Colour);
    // Flushing makes Cairo's pending drawing land in the pixel data before the rows are read.
    cairo_surface_flush(surface);
    const std::uint8_t* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    bytes =
        gray ? GrayPng(rows, width, height, stride, true) : ColourPng(rows, width, height, stride);
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
  return bytes;
}

}  // namespace quintrel
