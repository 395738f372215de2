/*
 * The non-template half of the catalogue reader: problems gather in the DataReader passed through,
 * and a false from Report makes ReadEntries drop its entries.
 */
#include "game/heroes/catalogue_file.h"

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/log.h"

namespace game::catalogue {

std::optional<nlohmann::json> ReadFile(engine::DataReader& reader,
                                       const std::filesystem::path& file) {
    std::string why;
    const auto text = engine::ReadWholeFile(file, kMaxFileBytes, &why);
    if (!text) {
        reader.Unreadable("cannot read the catalogue file: " + why);
        return std::nullopt;
    }
    return reader.Parse(*text);
}

void ReadSprite(engine::DataReader& reader, const nlohmann::json& j, const std::string& path,
                SpriteFile& sprite) {
    if (!reader.Read(j, sprite.file, path)) return;
    if (sprite.IsSet() && !engine::IsContentPictureName(sprite.file)) {
        // Logged directly rather than noted in the reader, so a bad picture name costs the entry
        // its picture but not the whole catalogue.
        engine::Log::Warning(path + ": the picture \"" + sprite.file +
                             "\" is not a .png file below the content folder; none is shown");
        // From here on IsSet is false, the same as for an entry with no picture.
        sprite.file.clear();
    }
}

bool Report(const engine::DataReader& reader, const std::filesystem::path& file) {
    return reader.Report("heroes: catalogue " + file.string() + ": ");
}

}  // namespace game::catalogue
