// savetool: dump a save file as JSON or write one from JSON (see savetool.h).
#include <iostream>

#include "tools/savetool/savetool.h"

int main(int argc, char** argv) {
    return tools::RunSavetool(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                              std::cerr);
}
