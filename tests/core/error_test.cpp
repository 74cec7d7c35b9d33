/*
 * Checks how runtime errors are built and reported. Each TError factory fixes a kind, a numeric
 * code and a message, and what() returns the same text as Message(). FileErrorCode turns an
 * operating system errno into the runtime's I/O code. Two helpers are also checked: ErrorBoxText,
 * which gives the text shown in the error box, and EndsRunAtGame, which tells whether an error
 * stops a Run at its game.
 */
#include "data/error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "storage/file_api.h"

namespace quintrel {
namespace {

// Codes with a known meaning get their own text. Any other code, such as 13 or 1005, falls back to
// "I/O error " followed by the number.
TEST(InputOutputErrorTest, MessageFollowsTheCode) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {13, "I/O error 13"},
      {1005, "I/O error 1005"},
  };
  for (const auto& c : cases) {
    const TError error = TError::InputOutput(c.code);
    EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
    EXPECT_EQ(error.Code(), c.code);
    EXPECT_EQ(error.Message(), c.message);
    EXPECT_STREQ(error.what(), c.message);
  }
}

// FileErrorCode folds related errno values onto one runtime code: ENOTDIR and ENAMETOOLONG both
// give 3, and EACCES, EPERM and EROFS all give 5.
TEST(InputOutputErrorTest, OperatingSystemCodesMapOntoRuntimeCodes) {
  const struct {
    int os_error;
    int code;
  } cases[] = {
      {ENOENT, 2},
      {ENOTDIR, 3},
      {ENAMETOOLONG, 3},
      {EMFILE, 4},
      {ENFILE, 4},
      {EACCES, 5},
      {EPERM, 5},
      {EROFS, 5},
      {ENOSPC, 101},
      // EIO is 5 on Linux: it must not read as "File access denied".
      {EIO, 1000 + EIO},
      {EBADF, EBADF},
  };
  // The errno is streamed into the failure message, so a failing row shows which errno it came
  // from.
  for (const auto& c : cases) EXPECT_EQ(FileErrorCode(c.os_error), c.code) << c.os_error;
}

TEST(FloatingPointErrorTest, Messages) {
  EXPECT_EQ(TError::DivisionByZero().Message(), "Floating point division by zero");
  EXPECT_EQ(TError::InvalidOperation().Message(), "Invalid floating point operation");
  EXPECT_EQ(TError::Overflow().Message(), "Floating point overflow");
  EXPECT_EQ(TError::DivisionByZero().Kind(), TErrorKind::FloatingPoint);
}

TEST(InputOutputErrorTest, NoteFollowsTheMessage) {
  const TError error =
      TError::InputOutput(kErrDiskFull, "the temporary file .x.tmp was left behind");
  EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
  EXPECT_EQ(error.Code(), kErrDiskFull);
  // A note is joined to the code's own text with "; ". The code itself stays kErrDiskFull.
  EXPECT_EQ(error.Message(), "Disk full; the temporary file .x.tmp was left behind");
}

TEST(GameErrorTest, UndecidedGameIsAnErrorOfTheGameModel) {
  const TError error = TError::GameUndecided();
  EXPECT_EQ(error.Kind(), TErrorKind::Game);
  EXPECT_EQ(error.Code(), kErrGameUndecided);
  EXPECT_EQ(error.Message(), "Game cannot be decided");
  // The error box text is the message with a full stop added.
  EXPECT_EQ(ErrorBoxText(error.Message()), "Game cannot be decided.");
  // The game model's errors end a Run at their game; file errors do not.
  EXPECT_TRUE(EndsRunAtGame(error));
  // A floating point error also ends a Run at its game.
  EXPECT_TRUE(EndsRunAtGame(TError::DivisionByZero()));
  EXPECT_FALSE(EndsRunAtGame(TError::InputOutput(kErrAccessDenied)));
}

// ErrorBoxText adds a full stop only when the last character sorts above '.'. Text that already
// ends in a full stop keeps it as is, and empty text stays empty.
TEST(ErrorBoxTextTest, FullStopOnlyAfterACharacterAboveThePoint) {
  EXPECT_EQ(ErrorBoxText("File access denied"), "File access denied.");
  EXPECT_EQ(ErrorBoxText("I/O error 13"), "I/O error 13.");  // '3' sorts above '.'
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Oops!"), "Oops!");  // '!' sorts below '.'
  EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace quintrel
