/*
 * Holds fixed tables from each team row and each result-table slot to its edit-box number, and
 * converts between box numbers and "Edit<number>" names. RowBoxes and ResultBox take 1-based slot
 * numbers and assert their range. ResultBoxes picks the array for a table. BoxNumberOf accepts
 * exactly the names BoxName writes and raises the layout error for any other.
 */
#include "ui/control_map.h"

#include <array>
#include <cassert>
#include <span>
#include <string>

#include "data/error.h"

namespace quintrel {

namespace {

// The box names follow no single rule (the window grew over time), so the map
// is kept as the fixed table it is rather than derived.
constexpr std::array<TRowBoxes, kTeamCount> kRowBoxes = {{
    // South, slots 1..16
    {80, 96, 97, 98},
    {81, 99, 100, 101},
    {82, 102, 103, 104},
    {83, 105, 106, 107},
    {84, 108, 109, 110},
    {85, 111, 112, 113},
    {86, 114, 115, 116},
    {87, 117, 118, 119},
    {88, 120, 121, 122},
    {89, 123, 124, 125},
    {90, 126, 127, 128},
    {91, 129, 130, 131},
    {92, 132, 133, 134},
    {93, 135, 136, 137},
    {95, 138, 139, 140},
    {1, 2, 3, 4},
    // East, slots 17..32
    {94, 169, 170, 171},
    {141, 172, 173, 174},
    {142, 175, 176, 177},
    {143, 178, 179, 180},
    {151, 181, 182, 183},
    {155, 184, 185, 186},
    {159, 187, 188, 189},
    {160, 190, 191, 192},
    {161, 193, 194, 195},
    {162, 196, 197, 198},
    {163, 199, 200, 201},
    {164, 202, 203, 204},
    {165, 205, 206, 207},
    {166, 208, 209, 210},
    {167, 211, 212, 213},
    {168, 214, 215, 216},
    // West, slots 33..48
    {311, 327, 328, 329},
    {312, 330, 331, 332},
    {313, 333, 334, 335},
    {314, 336, 337, 338},
    {315, 339, 340, 341},
    {316, 342, 343, 344},
    {317, 345, 346, 347},
    {318, 348, 349, 350},
    {319, 351, 352, 353},
    {320, 354, 355, 356},
    {321, 357, 358, 359},
    {322, 360, 361, 362},
    {323, 363, 364, 365},
    {324, 366, 367, 368},
    {325, 369, 370, 371},
    {326, 372, 373, 374},
    // Mid West, slots 49..64
    {390, 406, 407, 408},
    {391, 409, 410, 411},
    {392, 412, 413, 414},
    {393, 415, 416, 417},
    {394, 418, 419, 420},
    {395, 421, 422, 423},
    {396, 424, 425, 426},
    {397, 427, 428, 429},
    {398, 430, 431, 432},
    {399, 433, 434, 435},
    {400, 436, 437, 438},
    {401, 439, 440, 441},
    {402, 442, 443, 444},
    {403, 445, 446, 447},
    {404, 448, 449, 450},
    {405, 451, 452, 453},
}};

// Slot k of a table is entry k - 1, and regions follow the team rows' order: South, East, West,
// Mid West.
constexpr std::array<TBoxNumber, 32> kLast32Boxes = {
    144, 145, 146, 147, 148, 149, 150, 5,    // South
    217, 218, 219, 220, 221, 222, 223, 224,  // East
    375, 376, 377, 378, 379, 380, 381, 382,  // West
    454, 455, 456, 457, 458, 459, 460, 461,  // Mid West
};
constexpr std::array<TBoxNumber, 16> kLast16Boxes = {
    152, 153, 154, 6,   225, 226, 227, 228,  // South, East
    383, 384, 385, 386, 462, 463, 464, 465,  // West, Mid West
};
constexpr std::array<TBoxNumber, 8> kLast8Boxes = {156, 157, 229, 230, 387, 388, 466, 467};
constexpr std::array<TBoxNumber, 4> kFinalFourBoxes = {158, 231, 389, 468};
constexpr std::array<TBoxNumber, 2> kFinalistsBoxes = {7, 8};
constexpr std::array<TBoxNumber, 1> kChampionBoxes = {9};

std::span<const TBoxNumber> ResultBoxes(TTableId table) {
  switch (table) {
    // Teams falls through to the empty span, so ResultBox's assertion fails for it.
    case TTableId::Teams: break;
    case TTableId::Last32: return kLast32Boxes;
    case TTableId::Last16: return kLast16Boxes;
    case TTableId::Last8: return kLast8Boxes;
    case TTableId::FinalFour: return kFinalFourBoxes;
    case TTableId::Finalists: return kFinalistsBoxes;
    case TTableId::Champion: return kChampionBoxes;
  }
  // This is also returned for a value outside the listed enumerators.
  return {};
}

}  // namespace

const TRowBoxes& RowBoxes(int k) {
  assert(k >= 1 && k <= kTeamCount);
  // Slot k is stored at k - 1, so k = 1 gives the South's first row, {80, 96, 97, 98}.
  return kRowBoxes[static_cast<std::size_t>(k - 1)];
}

TBoxNumber ResultBox(TTableId table, int k) {
  const std::span<const TBoxNumber> boxes = ResultBoxes(table);
  // The range is a precondition, because assert does nothing when NDEBUG is defined.
  assert(k >= 1 && static_cast<std::size_t>(k) <= boxes.size());
  return boxes[static_cast<std::size_t>(k - 1)];
}

std::string BoxName(TBoxNumber number) { return "Edit" + std::to_string(number); }

TBoxNumber BoxNumberOf(std::string_view name) {
  constexpr std::string_view kPrefix = "Edit";
  const auto refuse = [name] {
    return TError::InvalidLayout("Window layout: \"" + std::string(name) +
                                 "\" is not a box name (Edit1 to Edit" +
                                 std::to_string(kLastBoxNumber) + ")");
  };
  if (!name.starts_with(kPrefix)) throw refuse();
  const std::string_view digits = name.substr(kPrefix.size());
  // An empty number or a leading zero is refused, so "Edit" and "Edit07" fail and each box has
  // exactly one name.
  if (digits.empty() || digits.front() == '0') throw refuse();
  TBoxNumber number = 0;
  for (const char c : digits) {
    // Checked before each digit is added, so the number never passes the highest box.
    if (c < '0' || c > '9' || number > kLastBoxNumber / 10) throw refuse();
    number = number * 10 + (c - '0');
  }
  if (number > kLastBoxNumber) throw refuse();
  return number;
}

}  // namespace quintrel
