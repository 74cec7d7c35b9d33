// The entry of the loadable renderer: the one symbol the module exports.
// Everything else in it is built hidden, so its own copies of the program's
// functions never stand in for the program's, nor the program's for them.
#include "picture/render/picture_renderer.h"

extern "C" __attribute__((visibility("default"))) const quintrel::TPictureRenderer*
quintrel_picture_renderer() {  // the name is picture_loader.cpp's kEntryName
  return &quintrel::CairoRenderer();
}
