#include "app/command_line.h"

// RunQuintrel's result is the program's exit code.
int main(int argc, char** argv) { return quintrel::RunQuintrel(argc, argv); }
