/*
 * Tests the two-way mapping between single bytes and Unicode code points, and conversion between
 * such bytes and UTF-8. Each byte must map to a code point of its own and back, and any other code
 * point becomes '?'. BytesOfUtf8 turns each byte of a malformed sequence into one '?'.
 * LooksLikeUtf8 is checked on bytes that do and do not form UTF-8.
 */
#include "data/cp1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "data/utf8.h"

namespace quintrel {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Each row is checked in both directions.
TEST(Cp1252Test, BytesAndTheirCharacters) {
  struct TRow {
    unsigned char Byte;
    char32_t CodePoint;
  };
  const TRow rows[] = {
      {0x00, 0x0000}, {0x1B, 0x001B}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC},
      {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
      {0x93, 0x201C}, {0x94, 0x201D}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
      {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const TRow& row : rows) {
    EXPECT_EQ(CodePointOfByte(row.Byte), row.CodePoint) << int{row.Byte};
    EXPECT_EQ(ByteOfCodePoint(row.CodePoint), row.Byte) << int{row.Byte};
  }
}

// 256 distinct code points make the mapping one-to-one, so all bytes survive a trip through UTF-8.
TEST(Cp1252Test, EveryByteHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t code_point = CodePointOfByte(static_cast<unsigned char>(b));
    seen.insert(code_point);
    EXPECT_EQ(ByteOfCodePoint(code_point), b) << b;
  }
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_EQ(BytesOfUtf8(Utf8OfBytes(AllBytes())), AllBytes());
}

// 0x80 and 0x9F are refused although below 0x100, since the table above maps those bytes to other
// code points.
TEST(Cp1252Test, CharactersTheCodePageCannotHoldBecomeAQuestionMark) {
  for (const char32_t code_point :
       {char32_t{0x80}, char32_t{0x9F}, char32_t{0x100}, char32_t{0x3A9}, char32_t{0xD800},
        char32_t{0xFFFD}, char32_t{0x1F600}, char32_t{0x110000}, kNotUtf8}) {
    EXPECT_EQ(ByteOfCodePoint(code_point), '?') << std::hex << std::uint32_t{code_point};
  }
}

// A well-formed character outside the page costs one '?', a malformed sequence one per byte:
// "\xE2\x82Z" turns both cut bytes into '?' and keeps the Z.
TEST(Cp1252Test, Utf8TextBecomesBytesOneQuestionMarkPerBadByte) {
  struct TRow {
    const char* Name;
    std::string Text;
    std::string Bytes;
  };
  const TRow rows[] = {
      {"plain", "Team 1", "Team 1"},
      {"two, three and four bytes", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xE9 \x80 ?"},
      {"sequence cut short", "A\xC3", "A?"},
      {"stray continuation byte", "\x80Z", "?Z"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"cut before a letter", "\xE2\x82Z", "??Z"},
  };
  for (const TRow& row : rows) EXPECT_EQ(BytesOfUtf8(row.Text), row.Bytes) << row.Name;
}

// Only text with a multi-byte sequence and no malformed byte looks like UTF-8; ASCII alone, empty
// text and a stray high byte do not.
TEST(Cp1252Test, NamesThatLookLikeUtf8) {
  struct TRow {
    std::string Bytes;
    bool Looks;
  };
  const TRow rows[] = {
      {"Caf\xC3\xA9", true},  {"\xE2\x80\x9CQ\xE2\x80\x9D", true}, {"Caf\xE9", false},
      {"Plain ASCII", false}, {"\xC3\xA9 and \xE9", false},        {"", false},
      {"\xC0\xAF", false},  // overlong: not text any encoder writes
  };
  for (const TRow& row : rows) EXPECT_EQ(LooksLikeUtf8(row.Bytes), row.Looks) << row.Bytes;
}

}  // namespace
}  // namespace quintrel
