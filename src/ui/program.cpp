/*
 * Starts the program's data, application, main window and event loop in that order; prepare may
 * end the program before any window exists.
 */
#include "ui/program.h"

#include "data/tables.h"
#include "ui/application.h"
#include "ui/form.h"

namespace quintrel {

int RunProgram(int& argc, char** argv, const std::function<void(TForm1&)>& created,
               const std::function<std::optional<int>()>& prepare) {
  StartData();
  TApplication application(argc, argv);
  if (prepare) {
    if (const std::optional<int> exit_code = prepare()) return *exit_code;
  }
  // Form1 lives on this stack frame until exec returns.
  TForm1 Form1;
  if (created) created(Form1);
  Form1.show();
  return TApplication::exec();
}

}  // namespace quintrel
