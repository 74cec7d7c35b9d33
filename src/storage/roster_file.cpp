/*
 * Saves and loads the Teams table as a headerless file of fixed records, one per slot from 1 on,
 * with each integer stored low byte first. Saving encodes every slot into one buffer and hands it
 * to ReplaceFileContents. Loading reads one record at a time through the file layer and decodes
 * each into its slot.
 */
#include "storage/roster_file.h"

#include <cstring>
#include <string>

#include "data/error.h"
#include "data/tables.h"
#include "storage/file_api.h"
#include "storage/safe_save.h"

namespace quintrel {

namespace {

// Records are as large as TTeam itself; the offsets used by EncodeRecord and DecodeRecord run up
// to 32, with the integers at 20, 24 and 28.
constexpr std::size_t kRecordSize = sizeof(TTeam);

std::string RosterPath(std::string_view stem) {
  // stem is cut to kNameCapacity characters before the extension is added; for example, "abc"
  // gives "abc.dat".
  return std::string(stem.substr(0, kNameCapacity)) + ".dat";
}

// The byte order does not depend on the machine: -2 has bits 0xFFFFFFFE and is stored as FE FF FF
// FF, which GetInt32 turns back into -2.
void PutInt32(unsigned char* out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t GetInt32(const unsigned char* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

void EncodeRecord(const TTeam& team, unsigned char* out) {
  out[0] = team.NameLength;
  std::memcpy(out + 1, team.NameChars, kNameCapacity);
  out[19] = team.Gap;
  PutInt32(out + 20, team.Rank);
  PutInt32(out + 24, team.Wins);
  PutInt32(out + 28, team.Losses);
}

void DecodeRecord(const unsigned char* in, TTeam& team) {
  // A length byte above kNameCapacity is clamped, while all kNameCapacity name bytes are copied
  // whatever the length.
  team.NameLength = in[0] > kNameCapacity ? kNameCapacity : in[0];
  std::memcpy(team.NameChars, in + 1, kNameCapacity);
  team.Gap = in[19];
  team.Rank = GetInt32(in + 20);
  team.Wins = GetInt32(in + 24);
  team.Losses = GetInt32(in + 28);
}

// Reads up to one record; returns the bytes read (short only at the end).
std::size_t ReadRecord(TFileApi& api, int handle, unsigned char* buffer) {
  std::size_t total = 0;
  while (total < kRecordSize) {
    std::size_t count = 0;
    if (const int error = api.Read(handle, buffer + total, kRecordSize - total, count);
        error != 0) {
      // The handle is closed before raising, so LoadRoster must not close it again when this error
      // passes through it.
      api.Close(handle);  // the read error is the one reported
      RaiseFileError(error);
    }
    if (count == 0) break;
    total += count;
  }
  return total;
}

}  // namespace

void SaveRoster(std::string_view stem, bool& ok) {
  ok = false;
  unsigned char image[kTeamCount * kRecordSize];
  // Slot k goes to offset (k - 1) * kRecordSize; with 32-byte records, slot 3 starts at 64.
  for (int k = 1; k <= kTeamCount; ++k) EncodeRecord(Teams[k], image + (k - 1) * kRecordSize);
  ReplaceFileContents(RosterPath(stem),
                      std::string_view(reinterpret_cast<const char*>(image), sizeof image));
  // Reached only when ReplaceFileContents returned without throwing.
  ok = true;
}

void LoadRoster(std::string_view stem, bool& ok) {
  unsigned char buffer[kRecordSize] = {};
  ok = false;
  TFileApi& api = FileApi();
  int handle = -1;
  if (api.OpenReadWrite(RosterPath(stem), handle) != 0) return;
  // ok is set as soon as the file opens, so it stays true when a later read error or a short
  // record raises.
  ok = true;
  for (int slot = 1; slot <= kTeamCount; ++slot) {
    const std::size_t count = ReadRecord(api, handle, buffer);
    if (count == 0) break;
    if (count < kRecordSize) {
      api.Close(handle);
      throw TError::InputOutput(kErrReadBeyondEnd);
    }
    DecodeRecord(buffer, Teams[slot]);
  }
  if (const int error = api.Close(handle); error != 0) RaiseFileError(error);
}

}  // namespace quintrel
