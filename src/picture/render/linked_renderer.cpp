// The window's renderer: Cairo and Pango linked into the program.
#include "picture/render/picture_renderer.h"

namespace quintrel {

const TPictureRenderer& PictureRenderer() { return CairoRenderer(); }

}  // namespace quintrel
