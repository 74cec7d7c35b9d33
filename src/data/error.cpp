/*
 * Builds each TError through named factories that fix its kind, code and message, so no caller
 * picks a code by hand. Input/output texts come from one table that maps codes to text.
 */
#include "data/error.h"

#include <utility>

namespace quintrel {

std::string InputOutputMessage(int code) {
  switch (code) {
    case kErrFileNotFound: return "File not found";
    case kErrInvalidFilename: return "Invalid filename";
    case kErrTooManyOpenFiles: return "Too many open files";
    case kErrAccessDenied: return "File access denied";
    case kErrReadBeyondEnd: return "Read beyond end of file";
    case kErrDiskFull: return "Disk full";
    case kErrInvalidNumericInput: return "Invalid numeric input";
    // A code outside the table, such as an operating-system code, gets generic text: code 32 gives
    // "I/O error 32".
    default: return "I/O error " + std::to_string(code);
  }
}

TError TError::InputOutput(int code) {
  return TError(TErrorKind::InputOutput, code, InputOutputMessage(code));
}

TError TError::InputOutput(int code, const std::string& note) {
  return TError(TErrorKind::InputOutput, code, InputOutputMessage(code) + "; " + note);
}

TError TError::InputOutputWithMessage(int code, std::string message) {
  return TError(TErrorKind::InputOutput, code, std::move(message));
}

TError TError::DivisionByZero() {
  return TError(TErrorKind::FloatingPoint, kErrDivisionByZero, "Floating point division by zero");
}

TError TError::InvalidOperation() {
  return TError(TErrorKind::FloatingPoint, kErrInvalidFloatOperation,
                "Invalid floating point operation");
}

TError TError::Overflow() {
  return TError(TErrorKind::FloatingPoint, kErrFloatOverflow, "Floating point overflow");
}

TError TError::GameUndecided() {
  return TError(TErrorKind::Game, kErrGameUndecided, "Game cannot be decided");
}

bool EndsRunAtGame(const TError& error) {
  return error.Kind() == TErrorKind::FloatingPoint || error.Kind() == TErrorKind::Game;
}

// Has the same kind and code as GameUndecided, so only the message tells the two apart.
TError TError::Undecidable(const std::string& detail) {
  return TError(TErrorKind::Game, kErrGameUndecided, "Game cannot be decided: " + detail);
}

TError TError::TooExtremeToSimulate(const std::string& detail) {
  return TError(TErrorKind::Game, kErrTooExtremeToSimulate, detail + ": too extreme to simulate");
}

TError TError::BadCondition(std::string message) {
  return TError(TErrorKind::Condition, kErrBadCondition, std::move(message));
}

TError TError::InvalidLayout(std::string message) {
  return TError(TErrorKind::Layout, kErrInvalidLayout, std::move(message));
}

std::string ErrorBoxText(const std::string& message) {
  // The comparison is unsigned, so a final letter, digit or byte of 0x80 and above gets a full
  // stop. A final ".", "!", "," or ")" does not. For example, "Disk full" becomes "Disk full.",
  // and an empty message is returned unchanged.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace quintrel
