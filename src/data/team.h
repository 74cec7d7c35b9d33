// The team record: 32 bytes with a fixed layout, the same in memory and in the
// roster file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quintrel {

inline constexpr int kNameCapacity = 18;

struct TTeam {
  std::uint8_t NameLength;                 // characters in Name, 0..18
  unsigned char NameChars[kNameCapacity];  // only the first NameLength are significant
  std::uint8_t Gap;                        // carries no meaning; travels with the record
  std::int32_t Rank;
  std::int32_t Wins;
  std::int32_t Losses;
};

static_assert(sizeof(TTeam) == 32);
static_assert(offsetof(TTeam, NameLength) == 0);
static_assert(offsetof(TTeam, NameChars) == 1);
static_assert(offsetof(TTeam, Gap) == 19);
static_assert(offsetof(TTeam, Rank) == 20);
static_assert(offsetof(TTeam, Wins) == 24);
static_assert(offsetof(TTeam, Losses) == 28);

// The significant name bytes. Never reads past the 18 character bytes, even when
// the length byte says more.
std::string_view NameOf(const TTeam& team);

// Stores the first 18 bytes of text as the name. Name bytes past the new length
// are left as they were (a record assembled after ClearTeam has them zero).
void SetName(TTeam& team, std::string_view text);

// True when every byte of the record is zero (an empty slot).
bool IsZeroRecord(const TTeam& team);

// 32-bit fields wrap like machine integers: the sum is taken modulo 2^32.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace quintrel
