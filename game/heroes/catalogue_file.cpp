#include "game/heroes/catalogue_file.h"

#include "engine/atomic_file.h"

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

bool Report(const engine::DataReader& reader, const std::filesystem::path& file) {
    return reader.Report("heroes: catalogue " + file.string() + ": ");
}

}  // namespace game::catalogue
