// Names and other stored texts are single bytes of the Windows code page for
// Western text (Windows-1252). This is the one mapping between those bytes and
// Unicode, used wherever a name is shown (the window's boxes, the command-line
// tool's reports) and wherever typed text becomes bytes.
#pragma once

#include <string>
#include <string_view>

namespace quintrel {

// The character of a byte. Bytes 0x80..0x9F are the code page's characters
// (0x80 the euro sign U+20AC, 0x93 the left double quotation mark U+201C, ...);
// the five bytes it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the
// control characters of the same number, so that no two bytes share a
// character. Every other byte gives the code point of the same value.
char32_t CodePointOfByte(unsigned char byte);

// The byte of a character: the inverse of CodePointOfByte, and "?" for a
// character the code page cannot hold (U+0080 and the other C1 controls but
// those five, U+0100 and above, a surrogate, anything beyond U+10FFFF).
unsigned char ByteOfCodePoint(char32_t code_point);

// Each byte's character, written as UTF-8.
std::string Utf8OfBytes(std::string_view bytes);

// UTF-8 text as bytes of the code page: each character through
// ByteOfCodePoint. A byte that does not begin or continue a well-formed
// sequence (also an overlong form or an encoded surrogate) becomes one "?".
std::string BytesOfUtf8(std::string_view text);

// True when the bytes hold at least one multi-byte UTF-8 sequence and every
// byte of 0x80 and above belongs to a well-formed sequence: text that was
// saved as UTF-8 and is now read byte by byte.
bool LooksLikeUtf8(std::string_view bytes);

}  // namespace quintrel
