// Names and texts are single bytes of an 8-bit code page; the tool reads them
// as Latin-1 so that every byte maps to one code point.
#pragma once

#include <string>
#include <string_view>

namespace quintrel::sim_tool {

// Each byte becomes the code point of the same value, written as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace quintrel::sim_tool
