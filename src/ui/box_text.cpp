#include "ui/box_text.h"

namespace quintrel {

void SetBoxText(QLineEdit& box, std::string_view bytes) {
  const QString text = TextOfBytes(bytes);
  // setText leaves the cursor at the end, which scrolls a text wider than the
  // box to its end, so the cursor goes back to the start. Setting a box to
  // the text it already holds would only cost a repaint of every row at every
  // reload, so such a box keeps its text.
  if (box.text() != text) {
    box.setText(text);
  }
  box.setCursorPosition(0);
}

}  // namespace quintrel
