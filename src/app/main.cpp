#include "app/command_line.h"
#include "ui/program.h"

int main(int argc, char** argv) {
  return quintrel::RunProgram(argc, argv, {}, quintrel::StartFromCommandLine);
}
