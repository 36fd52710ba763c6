// Entry point of bracken-marches.
#include "app/CommandLine.h"

int main(int argc, char** argv) { return app::CommandLine::Run(argc, argv); }
