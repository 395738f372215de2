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

namespace game {

enum class GunType : int32_t {
    Pistol = 0,
    AK47,
    M4,
    SMG,
    Gun1,
    Gun2,
    Gun3,
    Gun4,
    Gun5,
    Gun6,
    Gun7,
    Gun8,
    Gun9,
    Gun10,
    Gun11,
    Gun12,
};

// Persisted per-gun state; written to the save file member by member in this order.
struct GunsBasicData {
    std::optional<std::string> gunName;  // absent: the save holds no name (a null string)
    GunType gunType = GunType::Pistol;
    bool isGunPurchased = false;
    bool isGunEquipped = false;
    friend bool operator==(const GunsBasicData&, const GunsBasicData&) = default;
    // As the catalogue file names them.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("gunName", &GunsBasicData::gunName),
                               engine::Field("gunType", &GunsBasicData::gunType),
                               engine::Field("isGunPurchased", &GunsBasicData::isGunPurchased),
                               engine::Field("isGunEquipped", &GunsBasicData::isGunEquipped));
    }
};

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

class PlayerGunsHandler {
  public:
    std::vector<std::shared_ptr<GunsBasicData>> gunsData;
    std::vector<AllGunsData> allGunsData;

    // Reads the catalogue file (JSON); throws std::runtime_error with the reason.
    static PlayerGunsHandler Load(const std::filesystem::path& file);
    // The shipped catalogue, loaded once from content/catalogue/guns.json.
    static PlayerGunsHandler& Shipped();

    std::vector<std::shared_ptr<GunsBasicData>> GetGunsBasicData();
    void UpdateData();
};

}  // namespace game
