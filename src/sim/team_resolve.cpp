// The team resolver of vocabulary.h: names compared in steps, each more
// forgiving than the one before.
#include <algorithm>
#include <charconv>
#include <optional>

#include "data/cp1252.h"
#include "data/utf8.h"
#include "sim/vocabulary.h"

namespace quintrel {

namespace {

constexpr int kMaxNearMatches = 5;

// The steps after the exact comparison.
enum class TLoose { CaseAndSpaces, Punctuation };

// A letter's lower-case partner among the letters Windows-1252 holds: ASCII,
// the Latin-1 capitals (not the multiplication sign) and the code page's four
// capitals beyond Latin-1 (S and Z with caron, the OE ligature, Y with
// diaeresis).
char32_t Folded(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    case 0x178: return 0xFF;
    default: return c;
  }
}

bool IsSpace(char32_t c) { return c <= 0x20 || c == 0x7F || c == 0xA0; }

// ASCII's and Latin-1's signs, general punctuation (quotation marks, dashes,
// the ellipsis), and the code page's other signs (euro, trade mark, the
// modifier circumflex and tilde).
bool IsPunctuation(char32_t c) {
  const bool ascii = (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
                     (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
  return ascii || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7 ||
         (c >= 0x2000 && c <= 0x206F) || c == 0x20AC || c == 0x2122 || c == 0x2C6 || c == 0x2DC;
}

void AddToKey(std::u32string& key, char32_t c, TLoose loose) {
  if (IsSpace(c) || (loose == TLoose::Punctuation && IsPunctuation(c))) return;
  key += Folded(c);
}

std::u32string KeyOfText(std::string_view text, TLoose loose) {
  std::u32string key;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = DecodeUtf8(text, pos);
    AddToKey(key, c == kNotUtf8 ? char32_t{0xFFFD} : c, loose);
  }
  return key;
}

std::u32string KeyOfName(std::string_view name, TLoose loose, TNameBytes bytes) {
  if (bytes == TNameBytes::Utf8) return KeyOfText(name, loose);
  std::u32string key;
  for (const char byte : name)
    AddToKey(key, CodePointOfByte(static_cast<unsigned char>(byte)), loose);
  return key;
}

std::string Utf8OfName(std::string_view name, TNameBytes bytes) {
  return bytes == TNameBytes::Utf8 ? std::string(name) : Utf8OfBytes(name);
}

int EditDistance(const std::u32string& a, const std::u32string& b) {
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

// Every name by its nearness to the text: distance 0 when one holds the
// other, else the edit distance; nearest first, ties in the names' order.
std::vector<std::pair<int, int>> ByNearness(std::span<const TTeamName> names, std::string_view text,
                                            TNameBytes bytes) {
  const std::u32string wanted = KeyOfText(text, TLoose::CaseAndSpaces);
  std::vector<std::pair<int, int>> near;  // distance, index
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::u32string name = KeyOfName(names[i].Name, TLoose::CaseAndSpaces, bytes);
    const bool contains =
        !wanted.empty() && !name.empty() &&
        (name.find(wanted) != std::u32string::npos || wanted.find(name) != std::u32string::npos);
    near.emplace_back(contains ? 0 : EditDistance(name, wanted), static_cast<int>(i));
  }
  std::stable_sort(near.begin(), near.end());
  return near;
}

// Names that hold the text, are held in it, or lie a few edits from it.
std::vector<int> NearMatches(std::span<const TTeamName> names, std::string_view text,
                             TNameBytes bytes) {
  const int most =
      std::max<int>(2, static_cast<int>(KeyOfText(text, TLoose::CaseAndSpaces).size()) / 3);
  std::vector<int> nearest;
  for (const auto& [distance, index] : ByNearness(names, text, bytes)) {
    if (distance > most || static_cast<int>(nearest.size()) == kMaxNearMatches) break;
    nearest.push_back(index);
  }
  return nearest;
}

TTeamMatch Position(std::string_view digits) {
  int position = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      position < 1 || position > kOrigins) {
    return {.Miss = TTeamMiss::BadPosition, .Candidates = {}};
  }
  return {.Id = position - 1, .ByPosition = true, .Miss = TTeamMiss::None, .Candidates = {}};
}

// The match at one step: one match found, several ambiguous, none nothing.
std::optional<TTeamMatch> MatchAt(std::span<const TTeamName> names, const std::vector<int>& found) {
  if (found.empty()) return std::nullopt;
  if (found.size() == 1) {
    return TTeamMatch{.Id = names[static_cast<std::size_t>(found[0])].Id,
                      .ByPosition = false,
                      .Miss = TTeamMiss::None,
                      .Candidates = {}};
  }
  return TTeamMatch{.Miss = TTeamMiss::Ambiguous, .Candidates = found};
}

std::string Listed(std::span<const TTeamName> names, const std::vector<int>& indexes) {
  std::string listed;
  for (const int i : indexes) {
    const TTeamName& name = names[static_cast<std::size_t>(i)];
    listed += (listed.empty() ? "\"" : ", \"") + Utf8OfBytes(name.Name) + "\" (" + name.Label + ")";
  }
  return listed;
}

}  // namespace

TTeamMatch ResolveTeam(std::span<const TTeamName> names, std::string_view text, TNameBytes bytes) {
  if (bytes == TNameBytes::Windows1252 && text.starts_with('#')) return Position(text.substr(1));
  std::vector<int> found;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Utf8OfName(names[i].Name, bytes) == text) found.push_back(static_cast<int>(i));
  }
  if (auto match = MatchAt(names, found)) return *match;
  for (const TLoose loose : {TLoose::CaseAndSpaces, TLoose::Punctuation}) {
    const std::u32string wanted = KeyOfText(text, loose);
    if (wanted.empty()) continue;
    found.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (KeyOfName(names[i].Name, loose, bytes) == wanted) found.push_back(static_cast<int>(i));
    }
    if (auto match = MatchAt(names, found)) return *match;
  }
  return {.Miss = TTeamMiss::Unknown, .Candidates = NearMatches(names, text, bytes)};
}

std::vector<int> NearestTeams(std::span<const TTeamName> names, std::string_view text, int count,
                              TNameBytes bytes) {
  std::vector<int> nearest;
  for (const auto& near : ByNearness(names, text, bytes)) {
    if (static_cast<int>(nearest.size()) >= count) break;
    nearest.push_back(near.second);
  }
  return nearest;
}

std::string TeamMissText(std::span<const TTeamName> names, std::string_view text,
                         const TTeamMatch& match) {
  const std::string shown = "\"" + std::string(text) + "\"";
  switch (match.Miss) {
    case TTeamMiss::None: return "";
    case TTeamMiss::BadPosition: return shown + " is no field position (a number from 1 to 64)";
    case TTeamMiss::Ambiguous:
      return shown + " names " + std::to_string(match.Candidates.size()) +
             " entrants: " + Listed(names, match.Candidates) + "; name one by its position, #P";
    case TTeamMiss::Unknown:
      return match.Candidates.empty() ? "" : "; near matches: " + Listed(names, match.Candidates);
  }
  return "";
}

}  // namespace quintrel
