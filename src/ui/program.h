// Program start.
#pragma once

#include <functional>
#include <optional>

namespace quintrel {

class TForm1;

// Starts the program in order: StartData (the random source seeded from the
// clock, every table zeroed), the application object, the window Form1 (its
// timer running from then on), then the event loop, which shows the window
// and runs until it is closed. Nothing is saved at the end. `created` (tools
// and benchmarks only) sees the window right after it was created. `prepare`
// (the program's command line) runs once the application object exists,
// before the window; an exit code it returns ends the program there, with no
// window. Returns the event loop's exit code.
int RunProgram(int& argc, char** argv, const std::function<void(TForm1&)>& created = {},
               const std::function<std::optional<int>()>& prepare = {});

}  // namespace quintrel
