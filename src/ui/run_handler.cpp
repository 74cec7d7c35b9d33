// The window half of the Run: the seed text, the reload, then the games, each
// winner's name shown in its slot's box as the core reports it.
#include <QLineEdit>

#include "sim/run.h"
#include "ui/box_text.h"
#include "ui/form.h"

namespace quintrel {

namespace {

class TBoxWriter final : public TRunObserver {
 public:
  explicit TBoxWriter(TForm1& form) : form_(form) {}

  void SlotShown(TTableId table, int slot, std::string_view name) override {
    SetBoxText(*form_.Edit(ResultBox(table, slot)), name);
  }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::Button2Click() {
  ApplySeedText(BytesOfText(Edit10->text()));
  ReloadAndShow();
  TBoxWriter boxes(*this);
  PlayAllGames(boxes);
}

}  // namespace quintrel
