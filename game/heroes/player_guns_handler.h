// The gun catalogue: one entry per washer gun with its prices and the persisted record
// (name, type, purchased, equipped) it shares with the player-data store after start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "game/progress/catalogue_records.h"

namespace game {

struct AllGunsData {
    std::shared_ptr<GunsBasicData> gunData = std::make_shared<GunsBasicData>();
    int32_t coinBuyPrice = 7500;
    int32_t goldBuyPrice = 100;
    // What the catalogue file gives besides the basic record.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("coinBuyPrice", &AllGunsData::coinBuyPrice),
                               engine::Field("goldBuyPrice", &AllGunsData::goldBuyPrice));
    }
};

class PlayerGunsHandler : public GunRecordSource {
  public:
    std::vector<std::shared_ptr<GunsBasicData>> gunsData;
    std::vector<AllGunsData> allGunsData;

    // Reads the catalogue file (JSON); empty, with every problem logged, when it is missing
    // or malformed.
    static PlayerGunsHandler Load(const std::filesystem::path& file);
    // The shipped catalogue, loaded once from content/catalogue/guns.json.
    static PlayerGunsHandler& Shipped();

    GunRecords GetGunsBasicData() override;
    void UpdateData() override;
};

}  // namespace game
