// What the hero screens check before they touch a catalogue entry: that the catalogue is
// there, and that a hero is bought only once and equipped only once it is owned.
#pragma once

#include <cstdint>

#include "game/heroes/heros_handler.h"

namespace game::heroes {

// The catalogue's entry for the type; null without a catalogue (or an empty one).
HeroData* EntryOf(HerosHandler* catalogue, HeroType heroType);
// False, with a log line, for a hero the player owns already (a second press of a buy
// button must not take the price again) and for a price below zero (a broken catalogue
// would pay the player for buying).
bool MayBuy(const HeroData& entry, int32_t price);
// False, with a log line, for a hero the player does not own: equipping it would let the
// player play a hero never paid for.
bool MayEquip(const HeroData& entry);

}  // namespace game::heroes
