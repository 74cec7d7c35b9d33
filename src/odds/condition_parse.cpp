#include "odds/condition_parse.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "data/cp1252.h"
#include "data/error.h"
#include "data/numbers.h"

namespace quintrel {

namespace {

constexpr int kMaxNearMatches = 5;

// A Windows-1252 byte's lower-case partner: ASCII, the Latin-1 capitals
// (not the multiplication sign) and the code page's four capitals in
// 0x80..0x9F (S and Z with caron, the OE ligature, Y with diaeresis).
unsigned char FoldByte(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 0x20);
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<unsigned char>(byte + 0x20);
  switch (byte) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return byte;
  }
}

std::string Folded(std::string_view bytes) {
  std::string folded(bytes);
  for (char& c : folded) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
  return folded;
}

int EditDistance(const std::string& a, const std::string& b) {
  std::vector<int> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// How an entrant is named in a list: "Coldwater" (#17), or with its decided
// slot for a record of its own.
std::string Listed(const TOddsField& field, int entrant) {
  const TOddsEntrant& e = field.Entrants[entrant];
  std::string text = "\"" + Utf8OfBytes(NameOf(e.Record)) + "\" (";
  if (e.TeamSlot > 0) return text + "#" + FormatInt(e.TeamSlot) + ")";
  return text + "decided " + std::string(TableName(e.Decided->Table)) + " slot " +
         FormatInt(e.Decided->Slot) + ")";
}

int FindByPosition(std::string_view digits) {
  int position = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      position < 1 || position > kOrigins) {
    throw TError::BadCondition("#" + std::string(digits) +
                               ": a field position is a number from 1 to 64");
  }
  return position - 1;
}

}  // namespace

int ParseOddsTable(std::string_view text) {
  const std::string folded = Folded(text);
  for (int level = 1; level < kLevels; ++level) {
    if (folded == Folded(TableName(kLevelTable[level]))) return level;
  }
  throw TError::BadCondition("unknown table \"" + std::string(text) +
                             "\"; the tables are last32, last16, last8, finalfour, finalists, "
                             "champion");
}

int FindEntrant(const TOddsField& field, std::string_view team) {
  if (!team.empty() && team.front() == '#') return FindByPosition(team.substr(1));
  const std::string wanted = Folded(BytesOfUtf8(team));
  std::vector<int> matches;
  std::vector<std::pair<int, int>> near;  // distance, entrant
  for (int e = 0; e < static_cast<int>(field.Entrants.size()); ++e) {
    const std::string name = Folded(NameOf(field.Entrants[e].Record));
    if (name == wanted) {
      matches.push_back(e);
      continue;
    }
    const int distance = EditDistance(name, wanted);
    const bool contains =
        !wanted.empty() && !name.empty() &&
        (name.find(wanted) != std::string::npos || wanted.find(name) != std::string::npos);
    if (contains || distance <= std::max<int>(2, static_cast<int>(wanted.size()) / 3)) {
      near.emplace_back(contains ? 0 : distance, e);
    }
  }
  if (matches.size() == 1) return matches.front();
  const std::string shown = "\"" + std::string(team) + "\"";
  if (matches.size() > 1) {
    std::string listed;
    for (const int e : matches) listed += (listed.empty() ? "" : ", ") + Listed(field, e);
    throw TError::BadCondition(shown + " names " + FormatInt(static_cast<int>(matches.size())) +
                               " entrants: " + listed + "; name one by its position, #P");
  }
  std::stable_sort(near.begin(), near.end());
  std::string listed;
  for (std::size_t k = 0; k < near.size() && k < kMaxNearMatches; ++k) {
    listed += (listed.empty() ? "" : ", ") + Listed(field, near[k].second);
  }
  throw TError::BadCondition("no team " + shown + " in the field" +
                             (listed.empty() ? "" : "; near matches: " + listed));
}

TCondition ParseCondition(const TOddsField& field, TConditionKind kind, std::string_view text) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string_view::npos) {
    throw TError::BadCondition("\"" + std::string(text) + "\" is not TEAM=TABLE");
  }
  const int level = ParseOddsTable(text.substr(equals + 1));
  return {kind, FindEntrant(field, text.substr(0, equals)), level};
}

}  // namespace quintrel
