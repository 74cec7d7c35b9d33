/*
 * Reads and writes a team record's name within its fixed 18-byte field, and tests whether a whole
 * record is zero.
 */
#include "data/team.h"

#include <algorithm>
#include <cstring>

namespace quintrel {

std::string_view NameOf(const TTeam& team) {
  // The length byte is clamped, so a record that claims 200 characters yields only the 18 stored.
  const std::size_t length = std::min<std::size_t>(team.NameLength, kNameCapacity);
  return {reinterpret_cast<const char*>(team.NameChars), length};
}

void SetName(TTeam& team, std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), kNameCapacity);
  std::memcpy(team.NameChars, text.data(), length);
  team.NameLength = static_cast<std::uint8_t>(length);
}

bool IsZeroRecord(const TTeam& team) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&team);
  // Raw bytes are checked, Gap included, so a record counts as empty only when every field and
  // every name byte is zero.
  return std::all_of(bytes, bytes + sizeof(TTeam), [](unsigned char b) { return b == 0; });
}

}  // namespace quintrel
