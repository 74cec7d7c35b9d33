#include "ui/program.h"

int main(int argc, char** argv) { return quintrel::RunProgram(argc, argv); }
