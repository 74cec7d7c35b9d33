// "Save picture...": the file dialog both windows ask for a picture's name
// and format with, and the save itself on the paper of the user's locale.
#pragma once

#include <QString>
#include <functional>

#include "picture/picture_bracket.h"
#include "picture/picture_layout.h"

class QWidget;

namespace quintrel {

// Letter where the locale measures in US units, A4 elsewhere.
TPaper LocalePaper();

// A window-modal save dialog on `parent` (object name "PictureSaveDialog")
// offering SVG, PDF and PNG, the extension following the chosen type when
// none is typed; `chosen` runs guarded (RunHandler) with the path accepted.
void AskPicturePath(QWidget& parent, std::function<void(const QString&)> chosen);

// SavePicture of the bracket to the path, on LocalePaper; the format follows
// the extension. A failure raises the input/output error and leaves any
// earlier file whole.
void SavePictureFile(const TPictureBracket& bracket, const QString& path);

}  // namespace quintrel
