#include "sim/vocabulary.h"

namespace quintrel {

namespace {

// The text without spaces and tabs, ASCII letters in lower case: the
// tables' own names are ASCII, so nothing else could match them.
std::string TableKey(std::string_view text) {
  std::string key;
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

}  // namespace

int ParseTableName(std::string_view text) {
  const std::string key = TableKey(text);
  for (int level = 1; level < kLevels; ++level) {
    if (key == TableKey(TableName(kLevelTable[level]))) return level;
  }
  return 0;
}

std::string UnknownTableText(std::string_view text) {
  std::string tables;
  for (int level = 1; level < kLevels; ++level) {
    tables += (level == 1 ? "" : ", ") + TableKey(TableName(kLevelTable[level]));
  }
  return "unknown table \"" + std::string(text) + "\"; the tables are " + tables;
}

std::string FormatTableSlot(const TTableSlot& slot) {
  return std::string(TableName(slot.Table)) + " slot " + std::to_string(slot.Slot);
}

}  // namespace quintrel
