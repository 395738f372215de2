// build/bin/level_pictures [CONTENT_DIR]: draws the level-selection pictures of every level
// file in CONTENT_DIR (default: the game's content folder) into its level_pictures/.
#include <iostream>
#include <string>

#include "app/level_pictures.h"
#include "engine/content_path.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::cerr << "usage: level_pictures [CONTENT_DIR]\n";
        return 2;
    }
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);  // the levels' own chatter aside
    return app::WriteLevelPictures(
        argc == 2 ? std::filesystem::path(argv[1]) : engine::ContentDirectory(), std::cout);
}
