/*
 * Exposes the Cairo and Pango drawing code as a TPictureRenderer of plain function pointers; its
 * functions are noexcept and report failure by a null result or a filled TDrawFailure instead of
 * an exception.
 */
#include <exception>

#include "data/error.h"
#include "picture/render/cairo_picture.h"
#include "picture/render/pango_measure.h"
#include "picture/render/picture_renderer.h"

namespace quintrel {

namespace {

TTextMeasure* NewPangoMeasure() noexcept {
  try {
    return new TPangoMeasure();
  } catch (...) {
    return nullptr;
  }
}

bool DrawWithCairo(const TPicture& picture, TPictureFormat format, int png_width,
                   std::string& bytes, TDrawFailure& failure) noexcept {
  try {
    // The outer try catches a failure while the failure's message is being built, which leaves
    // only the code set.
    try {
      bytes = format == TPictureFormat::Png ? PicturePng(picture, png_width) : PicturePdf(picture);
      return true;
    } catch (const TError& error) {
      failure = {error.Code(), error.Message()};
    } catch (const std::exception& error) {
      failure = {kErrPictureNotDrawn, std::string("Cannot draw the picture: ") + error.what()};
    }
  } catch (...) {
    // No memory even for the message: the caller still learns of the failure.
    failure.Code = kErrPictureNotDrawn;
  }
  return false;
}

}  // namespace

const TPictureRenderer& CairoRenderer() {
  static const TPictureRenderer renderer{kPictureRendererVersion, &NewPangoMeasure, &DrawWithCairo};
  return renderer;
}

}  // namespace quintrel
