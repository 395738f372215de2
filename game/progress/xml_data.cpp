/*
 * Holds the player's progress in memory, changes it on request and keeps the save file in step
 * with it. After a short wait SetData collects the catalogue's records from the handlers, clears
 * the save's place, finishes a leftover journal and loads the file; changes asked for earlier wait
 * in waiting_ and run afterwards. A later change edits members and calls Save, which holds back,
 * refuses, goes through SaveJournal when marks are pending, or writes directly. Loading runs
 * through LoadProgress to TakeRecord, or to RecoverUnreadableSave when the file cannot be used.
 */
#include "game/progress/xml_data.h"

#include <algorithm>
#include <filesystem>

#include <limits>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/progress/checked_preferences.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"
#include "game/progress/save_load.h"

namespace game {
namespace {

const engine::StaticReset kStaticsReset([] {
    XMLData::instance.Reset();
    XMLData::economyUpdatedEvent.Clear();
});

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, where two int32_t values cannot overflow: 2147483600 + 100
    // gives 2147483700, which is cut to 2147483647 instead of wrapping to a negative balance.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// The first record of that type, remembered; the remembered one when none has it.
template <typename Record, typename Type>
std::shared_ptr<Record> FindRemembered(const std::vector<std::shared_ptr<Record>>& records,
                                       Type Record::*type, Type wanted,
                                       std::shared_ptr<Record>& remembered) {
    // Null records are skipped. With no match the caller gets the record an earlier call found, so
    // a result is no proof that the wanted type exists.
    for (const auto& r : records) {
        if (r && (*r).*type == wanted) {
            remembered = r;
            break;
        }
    }
    return remembered;
}

// A balance below 0 or a level count outside the game's levels (a damaged or edited save)
// is brought into range, and said.
int32_t InRange(const char* member, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high) return value;
    const int32_t used = value < low ? low : high;
    engine::Log::Warning(engine::Str("save: ", member, " ", value, " in the save file is outside ",
                                     low, " to ", high, "; ", used, " is used"));
    return used;
}

// A record's type outside its enumeration is said and takes the type of the catalogue's
// record at the same place (records match by position), as a balance is brought into range.
template <typename T, typename E>
void TypesInRange(const std::vector<std::shared_ptr<T>>& saved,
                  const std::vector<std::shared_ptr<T>>& catalogue, E T::*type, const char* array,
                  const char* member, E last) {
    for (size_t i = 0; i < saved.size(); ++i) {
        if (!saved[i]) continue;
        const auto v = static_cast<int32_t>((*saved[i]).*type);
        if (v >= 0 && v <= static_cast<int32_t>(last)) continue;
        // A bad type at saved[3] takes the type of catalogue[3]; a place past the catalogue's end,
        // or one that is null there, takes the enumeration's zero value.
        const E used = i < catalogue.size() && catalogue[i] ? (*catalogue[i]).*type : E{};
        engine::Log::Warning(engine::Str(
            "save: ", array, "[", i, "].", member, " ", v, " in the save file is outside 0 to ",
            static_cast<int32_t>(last), "; ", static_cast<int32_t>(used), " is used"));
        (*saved[i]).*type = used;
    }
}

template <typename T>
void Adjust(std::vector<std::shared_ptr<T>>& current,
            const std::vector<std::shared_ptr<T>>& saved) {
    // Only a shorter saved array is laid over the catalogue: with 10 saved and 12 current, places
    // 0 to 9 come from the save, and 10 and 11 stay. TakeRecord has already taken an array of full
    // length whole.
    if (saved.size() >= current.size()) return;
    // Matched by position: catalogues only grow at the end. A missing saved item keeps the
    // catalogue's record rather than leaving a hole.
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) current[i] = saved[i];
}

}  // namespace

void XMLData::OnCreate() {
    auto& world = GetObject().GetWorld();
    engine::Log::Info(world.GetPlatform().PersistentDataPath().string());
    // A second object destroys itself and must not replace the instance, whose members hold the
    // loaded progress.
    if (instance && instance.Get() != this) {
        world.Destroy(&GetObject());
        return;
    }
    instance = this;
    world.DontDestroyOnLoad(&GetObject());
}

void XMLData::OnStart() {
    // A duplicate must not load: its SetData would work on the same save file and journal as the
    // real instance.
    if (instance.Get() != this) return;
    setDataRoutine = StartSequence(SetData());
}

engine::Sequence XMLData::SetData() {
    co_await engine::Wait(0.1f);
    if (playerSelectionHandler) gunsBasicData = playerSelectionHandler->GetGunsBasicData();
    if (heroHandler) heroBasicData = heroHandler->GetHerosBasicData();
    auto& prefs = engine::World::Get().Prefs();
    try {
        // The order matters: whatever blocks the save's path is moved first, then the journal is
        // applied, because it can replace or create the file that the next test looks for and
        // LoadProgress reads.
        ClearSavePlace();
        SaveJournal::FinishInterrupted(prefs);
        if (SaveLoad::IsFileExist()) {
            LoadProgress();
        } else {
            SaveLoad::CreateAFile(*this);
        }
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("save: ") + e.what());
    }
    // Set even when loading failed, or the waiting changes would never run. It must come before
    // they run, since each calls its own method again and would otherwise go back into the queue.
    loaded_ = true;
    SaveOnce([this] {
        for (auto& change : std::exchange(waiting_, {})) change();
    });
    const int winningPrice = checked::WinningPrice(prefs);
    if (winningPrice != 0) {
        // The coins and the clearing of the price are committed together, so a stop cannot leave
        // the coins saved and the price still waiting. A price of 500 adds 500 coins with the mark
        // set to 0.
        PayReward(winningPrice, {{prefkeys::kWinningPrice, 0}});
    } else if (prefs.HasKey(prefkeys::kWinningPrice) &&
               prefs.GetInt(prefkeys::kWinningPrice, -1) != 0) {
        prefs.SetInt(prefkeys::kWinningPrice, 0);  // a value that was no price (reported)
    }
    InvokeEconomyEvent();
    if (heroHandler) heroHandler->UpdateData();
    if (playerSelectionHandler) playerSelectionHandler->UpdateData();
    StopSequence(setDataRoutine);
}

void XMLData::WhenLoaded(std::function<void()> change) {
    if (!Waits(change)) change();
}

// True means the call was queued and the caller must return without touching a member, because
// loading would overwrite the change. The function passed in repeats the whole call later, so it
// holds copies of the arguments.
bool XMLData::Waits(std::function<void()> change) {
    if (loaded_) return false;
    engine::Log::Warning(
        "save: a change before the saved progress has loaded; it is made "
        "once the progress is in");
    waiting_.push_back(std::move(change));
    return true;
}

void XMLData::AddCoins(int32_t amount) {
    if (Waits([this, amount] { AddCoins(amount); })) return;
    coins = SaturatingAdd(coins, amount);
    InvokeEconomyEvent();
    Save();
}

void XMLData::PayReward(int32_t amount, SaveJournal::Marks marks) {
    if (Waits([this, amount, marks] { PayReward(amount, marks); })) return;
    // If every mark already has its value, the coins were added before. An empty set also counts
    // as standing, so a reward needs at least one mark to be paid.
    if (MarksStand(marks)) {
        engine::Log::Info(engine::Str("save: a reward of ", amount, " coins was paid already"));
        return;
    }
    // The marks are registered before Save, which takes the journal route because pendingMarks_ is
    // not empty. They stay until a commit is done, so a repeated call in the same run finds them
    // and pays nothing.
    for (const auto& [key, value] : marks) pendingMarks_[key] = value;
    coins = SaturatingAdd(coins, amount);
    InvokeEconomyEvent();
    Save();
}

bool XMLData::MarksStand(const SaveJournal::Marks& marks) const {
    const auto& prefs = GetObject().GetWorld().Prefs();
    for (const auto& [key, value] : marks) {
        // A pending mark outranks the stored preference, which can still be old. If the commit for
        // a price of 500 fails, the preference may still say 500, but the pending mark says 0 and
        // the reward counts as paid.
        const auto pending = pendingMarks_.find(key);
        if (pending != pendingMarks_.end() ? pending->second != value
                                           : checked::StoredInt(prefs, key) != value)
            return false;
    }
    return true;
}

void XMLData::SaveOnce(const std::function<void()>& changes) {
    ++holdDepth_;
    changes();
    // Calls may nest: an inner one brings the depth from 2 to 1 and saves nothing, and the
    // outermost saves once, if a save was asked for at all.
    if (--holdDepth_ == 0 && std::exchange(saveHeld_, false)) Save();
}

void XMLData::AddGold(int32_t amount) {
    if (Waits([this, amount] { AddGold(amount); })) return;
    goldAmount = SaturatingAdd(goldAmount, amount);
    InvokeEconomyEvent();
    Save();
}

void XMLData::SaveGame() {
    if (Waits([this] { SaveGame(); })) return;
    Save();
}

void XMLData::UpdateData() {
    if (Waits([this] { UpdateData(); })) return;
    // Saved first because LoadProgress replaces the members with the file's values.
    Save();
    LoadProgress();
}

void XMLData::UnlockNextLevel() {
    if (Waits([this] { UnlockNextLevel(); })) return;
    unlockLevels = SaturatingAdd(unlockLevels, 1);
    Save();
}

void XMLData::HeroPurchased(int32_t index) {
    if (Waits([this, index] { HeroPurchased(index); })) return;
    EquipHero(index, true);
}

void XMLData::HeroEquipped(int32_t index) {
    if (Waits([this, index] { HeroEquipped(index); })) return;
    EquipHero(index, false);
}

void XMLData::EquipHero(int32_t index, bool purchase) {
    HerosBasicData* record = HeroRecordAt(index);
    if (!record) return;
    for (auto& h : heroBasicData)
        if (h) h->isHeroEquipped = false;
    if (purchase) record->isPurchased = true;
    record->isHeroEquipped = true;
    Save();
}

HerosBasicData* XMLData::HeroRecordAt(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < heroBasicData.size() && heroBasicData[index])
        return heroBasicData[static_cast<size_t>(index)].get();
    // Clearing the other marks first would leave no hero equipped, and save it so.
    engine::Log::Error(engine::Str("save: no hero record at ", index, "; nothing changed"));
    return nullptr;
}

void XMLData::UpdatePlayerName(const std::string& nameToChange) {
    if (Waits([this, nameToChange] { UpdatePlayerName(nameToChange); })) return;
    nameOfPlayer = nameToChange.empty() ? "PLAYER" : nameToChange;
    Save();
}

int32_t XMLData::GetSelectedHeroIndex() {
    // The first equipped record wins. With none equipped, selectedHeroIndex keeps its earlier
    // value and that is returned.
    for (size_t i = 0; i < heroBasicData.size(); ++i) {
        if (heroBasicData[i] && heroBasicData[i]->isHeroEquipped) {
            selectedHeroIndex = static_cast<int32_t>(i);
            break;
        }
    }
    return selectedHeroIndex;
}

std::shared_ptr<HerosBasicData> XMLData::GetHeroBasicDataByType(HeroType heroType) {
    return FindRemembered(heroBasicData, &HerosBasicData::heroType, heroType, heroDataToSend);
}

std::shared_ptr<GunsBasicData> XMLData::GetGunBasicDataByType(GunType gunType) {
    return FindRemembered(gunsBasicData, &GunsBasicData::gunType, gunType, gunDataToSend);
}

engine::ListenerId XMLData::AddEconomyListener(std::function<void(int32_t, int32_t)> listener) {
    return economyUpdatedEvent.Add(std::move(listener));
}

void XMLData::RemoveEconomyListener(engine::ListenerId id) {
    economyUpdatedEvent.Remove(id);
}

void XMLData::InvokeEconomyEvent() {
    if (!economyUpdatedEvent.Empty()) economyUpdatedEvent.Invoke(coins, goldAmount);
}

void XMLData::Save() {
    if (holdDepth_ > 0) {
        saveHeld_ = true;
        return;
    }
    if (savingBlocked_) {
        // Logged once: exchange returns the earlier value, so only the first refused save finds it
        // false. ClearSavePlace sets the flag itself because it has already logged the reason;
        // RecoverUnreadableSave leaves it for this message.
        if (!std::exchange(blockedReported_, true))
            engine::Log::Error(
                "save: not saved, and no change is saved this run: the save file that could "
                "not be read is still in the way");
        return;
    }
    // While marks are pending, every save that gets this far takes them along, not only the
    // reward's own. A plain save would put the new coins on disk without the marks, and the reward
    // could be paid again at the next start.
    if (!pendingMarks_.empty()) {
        SaveWithMarks();
        return;
    }
    try {
        SaveLoad::SaveData(*this);
    } catch (const SaveFileError& e) {
        // The file went away while the game ran: write it again rather than lose progress.
        if (!SaveLoad::IsFileExist()) {
            engine::Log::Error(std::string("save: ") + e.what() + "; writing a new save file");
            try {
                SaveLoad::CreateAFile(*this);
            } catch (const SaveFileError& again) {
                engine::Log::Error(std::string("save: ") + again.what());
            }
        } else {
            engine::Log::Error(std::string("save: ") + e.what());
        }
    }
}

void XMLData::SaveWithMarks() {
    std::string error;
    switch (SaveJournal::Commit(DataSavedInXML(*this), pendingMarks_,
                                GetObject().GetWorld().Prefs(), &error)) {
        case SaveJournal::Outcome::Done:
            pendingMarks_.clear();
            return;
        // The marks stay pending, so the next save writes a fresh journal over this one. Were they
        // dropped, a plain save would be newer than the journal, and the next start would put the
        // older save back.
        case SaveJournal::Outcome::Made:
            engine::Log::Error("save: " + error +
                               "; the reward is kept and finished at the next start");
            return;
        case SaveJournal::Outcome::NotMade:
            engine::Log::Error("save: " + error +
                               "; the reward is not saved yet (the next save tries again)");
            return;
    }
}

void XMLData::ClearSavePlace() {
    const auto file = SaveLoad::path();
    std::string error;
    const auto target = engine::WriteTarget(file, &error);
    if (target.empty()) {
        engine::Log::Error("save: " + error + "; progress is not saved this run");
        savingBlocked_ = blockedReported_ = true;
        return;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (target != file) {
        engine::Log::Info("save: the save file " + file.string() + " is a link to " +
                          target.string() +
                          (std::filesystem::exists(status) ? "; saves are written there"
                                                           : ", which does not exist yet; a new "
                                                             "save is written there"));
    }
    // A free place or an ordinary file needs no clearing; whether that file is a readable save is
    // for LoadProgress to find out.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return;
    const char* what = std::filesystem::is_directory(status) ? "a directory"
                       : std::filesystem::is_fifo(status)    ? "a pipe"
                                                             : "not a regular file";
    // What a link names may be anyone's (a device, another program's folder): only the link,
    // which is ours, goes aside.
    const std::string named = target == file ? target.string() : "the link to " + target.string();
    const auto aside = engine::SetFileAside(file);
    if (aside.empty()) {
        engine::Log::Error("save: " + named + " is " + what +
                           ", not a save file, and cannot be moved; progress is not saved "
                           "this run");
        savingBlocked_ = blockedReported_ = true;
        return;
    }
    engine::Log::Warning("save: " + named + " was " + what + ", not a save file; set aside as " +
                         aside.string() + ", and a new save file takes its place");
}

void XMLData::LoadProgress() {
    std::optional<DataSavedInXML> record;
    try {
        record = SaveLoad::LoadData(*this);
    } catch (const SaveFileError& e) {
        // A file that is there but cannot be read, for whatever reason, is never written
        // over: it goes aside like a damaged one (or, if it cannot be moved, saving stops).
        std::error_code ec;
        // Only a failure other than a bad format, with no file there any more, ends here: there is
        // nothing to set aside, and the values in memory stay.
        if (e.GetKind() != SaveFileError::Kind::Format &&
            !std::filesystem::exists(SaveLoad::path(), ec)) {
            engine::Log::Error(std::string("save: ") + e.what());
            return;
        }
        RecoverUnreadableSave(e.what());
        return;
    }
    if (!record) {
        RecoverUnreadableSave("the file holds no player record");
        return;
    }
    TakeRecord(*record);
}

void XMLData::TakeRecord(const DataSavedInXML& record) {
    // A member an older layout lacks keeps the store's starting value; the others read as
    // their defaults (no name, flags off, the catalogue's records), said once a member.
    auto lacks = [&](std::string_view member) {
        return std::find(record.missingMembers.begin(), record.missingMembers.end(),
                         "player record " + std::string(member)) != record.missingMembers.end();
    };
    // The second reading, made by ReloadOnce, runs at depth 1 and would repeat the same warnings.
    if (loadDepth_ == 0)
        for (const auto& missing : record.missingMembers)
            engine::Log::Warning("save: the save file's " + missing +
                                 " is missing (an older layout); it takes its default");
    if (!lacks("characterName")) nameOfPlayer = record.characterName;
    if (!lacks("coins"))
        coins = InRange("coins", record.coins, 0, std::numeric_limits<int32_t>::max());
    if (!lacks("gold"))
        goldAmount = InRange("gold", record.gold, 0, std::numeric_limits<int32_t>::max());
    if (!lacks("unlockedLevels"))
        unlockLevels = InRange("unlockedLevels", record.unlockedLevels, 1, Constants::totalLevels);
    // A file without an array counts as one with no records: the catalogue's records stay.
    static const GunRecords kNoGuns;
    static const HeroRecords kNoHeroes;
    const GunRecords& guns = record.gunData ? *record.gunData : kNoGuns;
    const HeroRecords& heroes = record.heroData ? *record.heroData : kNoHeroes;
    // Types are mended before the assignments below, which replace the very arrays that the
    // substitute types come from.
    TypesInRange(guns, gunsBasicData, &GunsBasicData::gunType, "gunData", "gunType",
                 GunType::Gun12);
    TypesInRange(heroes, heroBasicData, &HerosBasicData::heroType, "heroData", "heroType",
                 HeroType::Hero_11);
    // Each array is judged alone. With 10 of 12 guns saved and all the heroes, the heroes are
    // taken whole here, the guns are merged below, and AdjustHeroData then finds nothing to do.
    const bool gunsShort = guns.size() < gunsBasicData.size();
    const bool heroesShort = heroes.size() < heroBasicData.size();
    if (!gunsShort) gunsBasicData = guns;
    if (!heroesShort) heroBasicData = heroes;
    if (!gunsShort && !heroesShort) return;
    // Both arrays are whole before the one rewrite, so no version of the file ever holds the
    // catalogue's records in place of saved ones.
    AdjustGunsData(guns);
    AdjustHeroData(heroes);
    Save();
    // Once more from the file, now that the lengths agree.
    ReloadOnce();
}

bool XMLData::ReloadOnce() {
    // Stops a loop: if the rewrite failed, the file would still be short and TakeRecord would ask
    // for another reading each time. False tells the caller that no reading took place.
    if (loadDepth_ != 0) return false;
    ++loadDepth_;
    LoadProgress();
    --loadDepth_;
    return true;
}

// The catalogue has grown since the save: saved records keep their places, new entries keep
// the catalogue's records.
void XMLData::AdjustGunsData(const GunRecords& saved) {
    Adjust(gunsBasicData, saved);
}

void XMLData::AdjustHeroData(const HeroRecords& saved) {
    Adjust(heroBasicData, saved);
}

void XMLData::RecoverUnreadableSave(const std::string& reason) {
    const auto file = SaveLoad::path();
    // The bad file is moved before anything is written, so neither a restored nor a new save
    // replaces it.
    const auto aside = engine::SetFileAside(file);
    if (aside.empty()) {
        engine::Log::Error("save: " + reason +
                           "; the file could not be set aside, so it is "
                           "left as it is and progress is not saved this run");
        savingBlocked_ = true;
        return;
    }
    engine::Log::Error("save: " + reason + "; the file was set aside as " + aside.string());
    const auto backup = SaveLoad::BackupPath();
    try {
        if (auto record = SaveLoad::ReadRecord(backup)) {
            engine::Log::Warning("save: progress restored from " + backup.string());
            SaveLoad::WriteRecord(file, *record);
            // The restored file is normally read back like any other save. When this already runs
            // inside a reload, another one is refused and the record is taken directly.
            if (!ReloadOnce()) TakeRecord(*record);
            return;
        }
    } catch (const SaveFileError&) {
        // No usable backup either: start over below.
    }
    engine::Log::Warning("save: no readable backup; starting with new progress");
    try {
        // Writes the members as they stand now, so when UpdateData meets an unreadable save, the
        // progress in memory goes into the new file.
        SaveLoad::CreateAFile(*this);
    } catch (const SaveFileError& e) {
        engine::Log::Error(std::string("save: ") + e.what());
    }
}

}  // namespace game
