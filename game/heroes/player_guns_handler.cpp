/*
 * Loads the gun entries and hands out their basic records, then has UpdateData replace those
 * records with the store's, so a purchase or equip mark changed on either side is seen by both.
 */
#include "game/heroes/player_guns_handler.h"

#include "game/heroes/catalogue_file.h"
#include "game/progress/xml_data.h"

namespace game {

PlayerGunsHandler PlayerGunsHandler::Load(const std::filesystem::path& file) {
    PlayerGunsHandler handler;
    handler.allGunsData =
        catalogue::LoadEntries(file, "allGunsData", &AllGunsData::gunData, &GunsBasicData::gunType);
    return handler;
}

PlayerGunsHandler& PlayerGunsHandler::Shipped() {
    return catalogue::Shipped<PlayerGunsHandler>("catalogue/guns.json");
}

std::vector<std::shared_ptr<GunsBasicData>> PlayerGunsHandler::GetGunsBasicData() {
    return catalogue::BasicRecordsOf(allGunsData, &AllGunsData::gunData, gunsData);
}

void PlayerGunsHandler::UpdateData() {
    XMLData* store = XMLData::instance.Get();
    if (!store) return;
    // Matches by gun type, not position; a gun the store returns no record for keeps its own.
    for (auto& gun : allGunsData)
        if (auto shared = store->GetGunBasicDataByType(gun.gunData->gunType)) gun.gunData = shared;
}

}  // namespace game
