#include "sim/next_run_field.h"

#include "data/tables.h"
#include "sim/tournament.h"

namespace quintrel {

namespace {

// Puts the tables and the loader's scratch cells back when it goes out of
// scope, whether the read succeeded or raised.
class TTablesKeeper {
 public:
  TTablesKeeper() : tables_(CaptureTables()), current_(CurrentTeam), line_(LineText) {}
  ~TTablesKeeper() {
    RestoreTables(tables_);
    CurrentTeam = current_;
    LineText = line_;
  }
  TTablesKeeper(const TTablesKeeper&) = delete;
  TTablesKeeper& operator=(const TTablesKeeper&) = delete;

 private:
  TTablesSnapshot tables_;
  TTeam current_;
  TLineText line_;
};

}  // namespace

TNextRunField ReadNextRunField(const std::string& path) {
  const TTablesKeeper keeper;
  TNextRunField next;
  LoadBracketFrom(path, next.FileOpened);
  next.Field = BuildOddsField();
  return next;
}

}  // namespace quintrel
