// The hero and gun records the save file keeps (name, type, purchased, equipped), and what
// the player-data store asks of the catalogues that share them with it after start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields.h"

namespace game {

enum class HeroType : int32_t {
    Hero_1 = 0,
    Hero_2,
    Hero_3,
    Hero_4,
    Hero_5,
    Hero_6,
    Hero_7,
    Hero_8,
    Hero_9,
    Hero_10,
    Hero_11,
};

// Persisted per-hero state; written to the save file member by member in this order.
struct HerosBasicData {
    std::optional<std::string> heroName;  // absent: the save holds no name (a null string)
    HeroType heroType = HeroType::Hero_1;
    bool isPurchased = false;
    bool isHeroEquipped = false;
    friend bool operator==(const HerosBasicData&, const HerosBasicData&) = default;
    // As the catalogue file names them.
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("heroName", &HerosBasicData::heroName),
                               engine::Field("heroType", &HerosBasicData::heroType),
                               engine::Field("isPurchased", &HerosBasicData::isPurchased),
                               engine::Field("isHeroEquipped", &HerosBasicData::isHeroEquipped));
    }
};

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

using GunRecords = std::vector<std::shared_ptr<GunsBasicData>>;    // null items allowed
using HeroRecords = std::vector<std::shared_ptr<HerosBasicData>>;  // null items allowed

// A catalogue's side of the sharing: the store takes the records once the scene has started,
// and hands the saved state back once the save is read.
class HeroRecordSource {
  public:
    virtual ~HeroRecordSource() = default;
    virtual HeroRecords GetHerosBasicData() = 0;
    virtual void UpdateData() = 0;
};

class GunRecordSource {
  public:
    virtual ~GunRecordSource() = default;
    virtual GunRecords GetGunsBasicData() = 0;
    virtual void UpdateData() = 0;
};

}  // namespace game
