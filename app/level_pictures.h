// The level-selection buttons' pictures, drawn from the levels themselves: every level file
// there is, started as a player starts it and seen from its start pose without the held gun,
// once as it is (dirty) and once with every surface washed (clean). Written as PNGs of
// content::menu_art::kLevelPictureSize under the content folder, where the menu reads them
// (content::menu_art::LevelPictureFile).
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// Opens a window of its own (SDL's offscreen driver does), one line of progress a level on
// `progress`. Returns the exit status: 0 when every level that loads was drawn, 1 otherwise
// (each failure logged, the other levels still drawn).
int WriteLevelPictures(const std::filesystem::path& contentDir, std::ostream& progress);

}  // namespace app
