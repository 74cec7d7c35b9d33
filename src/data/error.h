// The system's one error type: a kind, a numeric code and the message the user
// reads. Input/output errors carry the runtime's file error codes; arithmetic
// errors carry the floating-point ones; game errors (a game that cannot be
// decided, a field too extreme to simulate) carry codes of the system's own.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace quintrel {

enum class TErrorKind { InputOutput, FloatingPoint, Layout, Game, Condition };

// Codes of the runtime's own file errors (the others are operating-system codes).
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrInvalidFilename = 3;
inline constexpr int kErrTooManyOpenFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrReadBeyondEnd = 100;
inline constexpr int kErrDiskFull = 101;
inline constexpr int kErrInvalidNumericInput = 106;

// Codes of the floating-point errors.
inline constexpr int kErrDivisionByZero = 200;
inline constexpr int kErrFloatOverflow = 205;
inline constexpr int kErrInvalidFloatOperation = 207;

// The system's own code for a window layout it cannot build.
inline constexpr int kErrInvalidLayout = 300;

// Codes of the game errors, clear of the runtime's codes: a game that cannot
// be decided, and a field the simulation refuses.
inline constexpr int kErrGameUndecided = 301;
inline constexpr int kErrTooExtremeToSimulate = 302;

// The system's own code for what-if conditions on the odds that name no
// entrant or table, or cannot all hold together.
inline constexpr int kErrBadCondition = 303;
// The system's own code for a bracket picture the drawing library could not
// make (out of memory, a page too large); raised as an input/output error.
inline constexpr int kErrPictureNotDrawn = 304;

class TError : public std::exception {
 public:
  // An input/output error whose message follows from the code:
  // "File not found", "Invalid filename", ..., "I/O error <code>".
  static TError InputOutput(int code);
  // The same error with a note after its message: "<message>; <note>".
  static TError InputOutput(int code, const std::string& note);
  // An input/output error with words of its own, for a failure the table of
  // file errors has none for (the user's folder cannot be made).
  static TError InputOutputWithMessage(int code, std::string message);
  static TError DivisionByZero();    // "Floating point division by zero"
  static TError InvalidOperation();  // "Invalid floating point operation"
  static TError Overflow();          // "Floating point overflow"
  static TError GameUndecided();     // "Game cannot be decided" (kind Game)
  // A window layout that cannot be built; the message says which entry and why.
  static TError InvalidLayout(std::string message);
  // "Game cannot be decided: <detail>": a game in which no trial can end.
  static TError Undecidable(const std::string& detail);
  // "<detail>: too extreme to simulate": a chance so near 0 or 1 that the
  // simulation refuses the field.
  static TError TooExtremeToSimulate(const std::string& detail);
  // A what-if condition that names nothing the field has, or conditions that
  // cannot all hold; the message names them (kind Condition).
  static TError BadCondition(std::string message);

  // The same kind and code with another message (to say where it happened).
  TError WithMessage(std::string message) const { return TError(kind_, code_, std::move(message)); }

  TErrorKind Kind() const { return kind_; }
  int Code() const { return code_; }
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  TError(TErrorKind kind, int code, std::string message)
      : kind_(kind), code_(code), message_(std::move(message)) {}

  TErrorKind kind_;
  int code_;
  std::string message_;
};

// True for the errors of the game model, the floating-point ones and a game
// that cannot be decided: they end a Run at the game that raised them, with
// what was played before it standing.
bool EndsRunAtGame(const TError& error);

// The message of an input/output error code, as the table of file errors gives it.
std::string InputOutputMessage(int code);

// The text the application's default error handler shows for a message: a full
// stop is added when the last character sorts above ".".
std::string ErrorBoxText(const std::string& message);

}  // namespace quintrel
