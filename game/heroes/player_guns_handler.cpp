/*
 * Loads the gun catalogue from JSON and links it to the player-data store. Each entry starts with
 * a record of its own, and UpdateData replaces that with the store's record of the same type,
 * after which both hold the same object. Record pointers fetched through GetGunsBasicData before
 * that call still refer to the old records.
 */
#include "game/heroes/player_guns_handler.h"

#include "game/heroes/catalogue_file.h"
#include "game/progress/xml_data.h"

namespace game {

PlayerGunsHandler PlayerGunsHandler::Load(const std::filesystem::path& file) {
    PlayerGunsHandler handler;
    catalogue::ForEachEntry(file, "allGunsData", [&](const auto& e, size_t i, const auto& w) {
        AllGunsData gun;
        auto& basic = *gun.gunData;
        basic.gunName = catalogue::Text(e, "gunName", w);
        // Without a gunType the position in the file decides: element 1 becomes AK47.
        basic.gunType =
            static_cast<GunType>(catalogue::Int(e, "gunType", static_cast<int32_t>(i), w));
        basic.isGunPurchased = catalogue::Bool(e, "isGunPurchased", false, w);
        basic.isGunEquipped = catalogue::Bool(e, "isGunEquipped", false, w);
        gun.coinBuyPrice = catalogue::Int(e, "coinBuyPrice", gun.coinBuyPrice, w);
        gun.goldBuyPrice = catalogue::Int(e, "goldBuyPrice", gun.goldBuyPrice, w);
        handler.allGunsData.push_back(std::move(gun));
    });
    return handler;
}

PlayerGunsHandler& PlayerGunsHandler::Shipped() {
    return catalogue::Shipped<PlayerGunsHandler>("catalogue/guns.json");
}

std::vector<std::shared_ptr<GunsBasicData>> PlayerGunsHandler::GetGunsBasicData() {
    gunsData.clear();
    for (const auto& gun : allGunsData) gunsData.push_back(gun.gunData);
    return gunsData;
}

void PlayerGunsHandler::UpdateData() {
    XMLData* store = XMLData::instance.Get();
    if (!store) return;
    // A gun the store has no record for keeps its own.
    for (auto& gun : allGunsData)
        if (auto shared = store->GetGunBasicDataByType(gun.gunData->gunType)) gun.gunData = shared;
}

}  // namespace game
