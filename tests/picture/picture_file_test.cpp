// The picture files as the tool and the window write them, read back by
// independent readers: expat for the SVG, poppler's pdfinfo and pdftotext
// for the PDF, the PNG header for the image's size.
#include "picture/render/picture_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "data/error.h"
#include "data/random.h"
#include "odds/exact_odds.h"
#include "sim/odds_field.h"
#include "odds_fields.h"
#include "picture/render/pango_measure.h"
#include "picture_checks.h"
#include "sim/tournament.h"
#include "test_support.h"

namespace quintrel {
namespace {

// The output of a shell command, or nothing when it could not run.
std::string CommandOutput(const std::string& command) {
  // Stderr is merged in (2>&1), so a failing tool's message shows up in the output that assertions
  // print.
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The value of a "Name:   value" line of pdfinfo's report; empty when missing.
std::string InfoField(const std::string& info, const std::string& name) {
  // The leading "\n" matches the name only at the start of a line. Callers prepend "\n" so the
  // first line can match too.
  const std::size_t at = info.find("\n" + name + ":");
  if (at == std::string::npos) return {};
  // The + 2 skips the newline and the colon, then the spaces that pad the value.
  const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
  // If the value is on the last line with no newline, npos - start takes the rest of the string.
  return info.substr(start, info.find('\n', start) - start);
}

// Reads four bytes, most significant first. Bytes 00 00 02 80 give 640.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

class PictureFileTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    testing::LoadSampleField();
    // Team 3 gets a name with bytes beyond ASCII, so the PDF test can look for its drawn form.
    SetName(Teams[3], "\x80uro \x93Stars\x94");
    Teams[3].NameLength = 13;
    const TOddsField field = BuildOddsField();
    bracket_ = FieldBracket(field, ExactOdds(field));
    bracket_.Footer = FieldFooter("brackets.txt", "record");
  }

  TPictureBracket bracket_;
};

TEST_F(PictureFileTest, NothingOverlapsInThePicturesFontEither) {
  const TTablesSnapshot field = CaptureTables();
  // A fixed seed makes the played run, and so its bracket, the same every time.
  RandomState = 5;
  TNullObserver observer;
  PlayRun("0", {.Tables = &field}, observer);
  const TPictureBracket run = TablesBracket(CaptureTables());
  const TPictureBracket& field_bracket = bracket_;
  const TPangoMeasure measure;
  for (const TPaper paper : {TPaper::A4, TPaper::Letter}) {
    for (const TPictureBracket* bracket : {&field_bracket, &run}) {
      const std::vector<std::string> faults =
          testing::LayoutFaults(LayoutPicture(*bracket, paper, measure));
      // gtest evaluates the message only when the check fails, so faults[0] is read only when
      // faults is non-empty.
      EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
    }
  }
}

TEST_F(PictureFileTest, PdfIsOneLandscapePageOfThePaperWithSelectableText) {
  const struct {
    TPaper Paper;
    const char* Size;
  } papers[] = {{TPaper::A4, "841.89 x 595.28 pts (A4)"},
                {TPaper::Letter, "792 x 612 pts (letter)"}};
  for (const auto& paper : papers) {
    SavePicture(bracket_, "bracket.pdf", {.Paper = paper.Paper});
    // The prepended "\n" lets InfoField find the report's first line as well.
    const std::string info = "\n" + CommandOutput("pdfinfo bracket.pdf");
    // An empty Pages field means pdfinfo did not run, so the remaining checks would be
    // meaningless.
    ASSERT_NE(InfoField(info, "Pages"), "") << "pdfinfo (poppler-utils) failed: " << info;
    EXPECT_EQ(InfoField(info, "Pages"), "1");
    EXPECT_EQ(InfoField(info, "Page size"), paper.Size);  // width first: landscape
    EXPECT_EQ(InfoField(info, "Page rot"), "0");

    const std::string text = CommandOutput("pdftotext -layout bracket.pdf -");
    // pdftotext must find every team's drawn name, which shows the text is real text and not drawn
    // shapes.
    for (int slot = 1; slot <= kTeamCount; ++slot) {
      EXPECT_NE(text.find(DrawableName(NameOf(Teams[slot]))), std::string::npos)
          << DrawableName(NameOf(Teams[slot]));
    }
    EXPECT_NE(text.find("\u20acuro \u201CStars\u201D"), std::string::npos);
    EXPECT_NE(text.find("Quintrel 2015"), std::string::npos);
  }
}

TEST_F(PictureFileTest, PngHasTheAskedWidthAndThePagesProportions) {
  for (const int width : {kDefaultPngWidth, 640}) {
    SavePicture(bracket_, "bracket.png", {.PngWidth = width});
    const std::string png = testing::ReadFile("bracket.png");
    ASSERT_GT(png.size(), 24u);
    // The 8-byte PNG signature comes first, then the first chunk's 4-byte length, then its type at
    // offset 12.
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The IHDR data starts at offset 16 with the width, followed by the height at offset 20.
    EXPECT_EQ(BigEndian32(png, 16), static_cast<std::uint32_t>(width));
    // The expected height is the width scaled by A4's height-to-width ratio and rounded to the
    // nearest pixel.
    EXPECT_EQ(BigEndian32(png, 20),
              static_cast<std::uint32_t>(
                  std::lround(width * PageSize(TPaper::A4).Height / PageSize(TPaper::A4).Width)));
  }
}

TEST_F(PictureFileTest, SvgFileHoldsEveryNameAsText) {
  // The upper-case extension checks that the extension is accepted regardless of case.
  SavePicture(bracket_, "Bracket.SVG", {});
  const testing::TSvgDocument document = testing::ParseSvg(testing::ReadFile("Bracket.SVG"));
  ASSERT_TRUE(document.WellFormed) << document.Error;
  for (int slot = 1; slot <= kTeamCount; ++slot) {
    // Exactly one text per team must carry its full name, either as the text itself or as a
    // shortened text's title.
    EXPECT_EQ(document.Count(DrawableName(NameOf(Teams[slot]))), 1) << slot;
  }
}

TEST_F(PictureFileTest, AFailedSaveLeavesNothingNewAndTheOldFileWhole) {
  testing::WriteFile("old.png", "old picture");
  const struct {
    const char* Path;
    TPictureOptions Options;
    int Code;
  } failures[] = {
      {"bracket.jpg", {}, kErrInvalidFilename},
      {"bracket", {}, kErrInvalidFilename},
      {"missing/bracket.svg", {}, kErrFileNotFound},
      {"old.png", {.PngWidth = 20}, kErrPictureNotDrawn},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.Path);
    try {
      SavePicture(bracket_, failure.Path, failure.Options);
      ADD_FAILURE() << "saved";
    } catch (const TError& error) {
      EXPECT_EQ(error.Kind(), TErrorKind::InputOutput);
      EXPECT_EQ(error.Code(), failure.Code) << error.Message();
    }
    // After each failure only the old file may remain, so no partial or temporary file is left in
    // the folder.
    EXPECT_EQ(testing::FolderEntries(), std::vector<std::string>{"old.png"});
    EXPECT_EQ(testing::ReadFile("old.png"), "old picture");
  }
}

}  // namespace
}  // namespace quintrel
