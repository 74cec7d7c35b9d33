/*
 * Finds a team's name in a list: an exact match first, then a match of loose keys (ASCII case and
 * punctuation ignored), and for a miss the list's names ranked by the edit distance of their loose
 * keys. Both matching and ranking build keys with LooseNameKey, so they agree on what counts as
 * the same or a near name.
 */
#include "model/team_match.h"

#include <algorithm>
#include <numeric>

namespace quintrel {

namespace {

// The Levenshtein distance, in one row of memory.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal keeps the previous row's value at j-1 before row[j-1] is overwritten, so each cell
    // sees its three neighbours from before this row.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replaced = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, replaced});
    }
  }
  return row[b.size()];
}

}  // namespace

std::string LooseNameKey(std::string_view name) {
  std::string key;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') {
      key += static_cast<char>(byte - 'A' + 'a');
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0x80) {
      key += c;
    }
  }
  return key;
}

int MatchTeamName(std::span<const std::string> names, std::string_view name) {
  const auto exact = std::find(names.begin(), names.end(), name);
  if (exact != names.end()) return static_cast<int>(exact - names.begin());
  const std::string key = LooseNameKey(name);
  int found = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (LooseNameKey(names[i]) != key) continue;
    // The same name listed twice is not ambiguous; only two different names sharing the key give
    // -2, e.g. "St Johns" and "St. Johns" for "st johns".
    if (found >= 0 && names[static_cast<std::size_t>(found)] != names[i]) return -2;
    if (found < 0) found = static_cast<int>(i);
  }
  return found;
}

std::vector<std::string> ClosestNames(std::span<const std::string> names, std::string_view name,
                                      int count) {
  const std::string key = LooseNameKey(name);
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index
  for (std::size_t i = 0; i < names.size(); ++i) {
    ranked.emplace_back(EditDistance(key, LooseNameKey(names[i])), i);
  }
  // Pairs sort by distance, then by index, so equal distances keep the list's order.
  std::stable_sort(ranked.begin(), ranked.end());
  std::vector<std::string> closest;
  for (const auto& [distance, index] : ranked) {
    if (static_cast<int>(closest.size()) == count) break;
    // A name listed twice is offered once, and the next distinct name takes its place.
    if (std::find(closest.begin(), closest.end(), names[index]) == closest.end()) {
      closest.push_back(names[index]);
    }
  }
  return closest;
}

}  // namespace quintrel
