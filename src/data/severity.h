// How much a remark about an input matters, for every reader that judges one
// (the bracket check, the field import): a note says what became of it, a
// warning is probably not what its author meant, an error stops its use.
#pragma once

#include <string_view>

namespace quintrel {

enum class TSeverity { Note, Warning, Error };

std::string_view SeverityName(TSeverity severity);  // "note", "warning", "error"

}  // namespace quintrel
