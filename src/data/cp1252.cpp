/*
 * Converts between Windows-1252 bytes and Unicode code points, and between byte strings and UTF-8.
 * It uses one 32-entry table for bytes 0x80..0x9F, and every other byte maps to the code point of
 * equal value. UTF-8 is read with DecodeUtf8, which advances pos past one sequence, and written
 * with AppendUtf8.
 */
#include "data/cp1252.h"

#include "data/utf8.h"

namespace quintrel {

namespace {

// Bytes 0x80..0x9F. The five the code page leaves unassigned keep their own
// number (a C1 control character), so that every byte comes back.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Stored for a character the code page lacks and for each malformed UTF-8 sequence, so a
// conversion never fails.
constexpr unsigned char kUnheld = '?';

}  // namespace

char32_t CodePointOfByte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

unsigned char ByteOfCodePoint(char32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<unsigned char>(code_point);
  }
  // A reverse lookup that scans the table. For example, U+20AC matches at index 0 and gives byte
  // 0x80.
  for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
    if (kHighControls[byte - 0x80] == code_point) return static_cast<unsigned char>(byte);
  }
  return kUnheld;
}

std::string Utf8OfBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(text, CodePointOfByte(static_cast<unsigned char>(c)));
  return text;
}

std::string BytesOfUtf8(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code_point = DecodeUtf8(text, pos);
    bytes += static_cast<char>(code_point == kNotUtf8 ? kUnheld : ByteOfCodePoint(code_point));
  }
  return bytes;
}

bool LooksLikeUtf8(std::string_view bytes) {
  bool multi_byte = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t start = pos;
    // One malformed sequence makes the whole text fail. Pure ASCII also returns false, because
    // none of its sequences is longer than one byte.
    if (DecodeUtf8(bytes, pos) == kNotUtf8) return false;
    multi_byte = multi_byte || pos - start > 1;
  }
  return multi_byte;
}

}  // namespace quintrel
