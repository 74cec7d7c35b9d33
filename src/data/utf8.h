// UTF-8, the encoding of the command line and of the tools' output. Stored
// texts are not UTF-8 (see cp1252.h); this only reads and writes the form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintrel {

// What DecodeUtf8 gives for bytes that are not a well-formed sequence.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// Reads the character that begins at text[pos] and moves pos past it. A byte
// that does not begin a well-formed sequence (a stray continuation byte, a
// sequence cut short, an overlong form, an encoded surrogate, a value beyond
// U+10FFFF) gives kNotUtf8 and moves pos past that one byte only. pos must be
// below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace quintrel
