/*
 * Decodes and encodes single UTF-8 sequences. DecodeUtf8 reads the sequence length and payload
 * bits from the lead byte. It checks that enough bytes remain and that each follower is a
 * continuation byte. It then refuses overlong forms, surrogates and values past U+10FFFF. Every
 * refusal advances exactly one byte, so a caller can resume at the next. AppendUtf8 always picks
 * the shortest length for the value.
 */
#include "data/utf8.h"

namespace quintrel {

namespace {

// The shortest form of each sequence length starts at these values, so that a
// longer (overlong) form of a smaller value is refused.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = 0;
  char32_t value = 0;
  // An ASCII byte is its own code point.
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    ++pos;
    return kNotUtf8;
  }
  // The precondition pos < size keeps this subtraction from wrapping; it counts the bytes from pos
  // onward.
  if (text.size() - pos < static_cast<std::size_t>(length)) {
    ++pos;
    return kNotUtf8;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kNotUtf8;
    }
    // Each continuation byte adds six payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, which is below the two-byte minimum 0x80, so it is refused as overlong.
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kNotUtf8;
  }
  pos += static_cast<std::size_t>(length);
  return value;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    // For code points up to U+10FFFF the lead byte is F0..F4, since 0x10FFFF >> 18 is 4.
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace quintrel
