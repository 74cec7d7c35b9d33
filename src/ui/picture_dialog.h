// "Save picture...": the file dialog both windows ask for a picture's name
// and format with, and the save itself on the paper of the user's locale.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "picture/picture_bracket.h"
#include "picture/picture_layout.h"

class QWidget;

namespace quintrel {

struct TOddsState;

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

// The picture of odds on hand (an Ok state): the field with the results'
// games decided, each team beside its chance to become champion, the footer
// FieldFooter of the bracket file at path and the model, then "; after the
// 56 games in results.csv" when results are in force. Cannot fail.
TPictureBracket OddsPicture(const TOddsState& state, std::string_view path);

}  // namespace quintrel
