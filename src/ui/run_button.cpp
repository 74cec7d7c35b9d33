// The Run button's handler: the core plays the Run; the window shows the
// reloaded field and each winner's name in its slot's box as the core reports
// them.
#include <QLineEdit>

#include "sim/tournament.h"
#include "ui/box_text.h"
#include "ui/form.h"

namespace quintrel {

namespace {

class TBoxWriter final : public TRunObserver {
 public:
  explicit TBoxWriter(TForm1& form) : form_(form) {}

  void BracketReloaded() override { form_.ShowReloaded(); }

  void SlotShown(TTableId table, int slot, std::string_view name) override {
    SetBoxText(*form_.Edit(ResultBox(table, slot)), name);
  }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::Button2Click() {
  TBoxWriter boxes(*this);
  PlayRun(BytesOfText(Edit10->text()), TBracketSource{}, boxes);
}

}  // namespace quintrel
