// The player-data store: name, coins, gold, unlocked levels and the hero and gun records,
// one instance for the whole run. Every change is saved at once; balance changes are
// announced through the economy event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/progress/data_saved_in_xml.h"
#include "game/progress/save_journal.h"

namespace game {

class XMLData : public engine::Component {
  public:
    // --- settings (scene values) ---------------------------------------------------------
    std::optional<std::string> nameOfPlayer = "";  // absent: the save holds no name
    int32_t coins = 500;
    int32_t goldAmount = 10;
    int32_t unlockLevels = 1;
    GunRecords gunsBasicData;
    GunRecordSource* playerSelectionHandler = nullptr;  // catalogues live for the whole run
    HeroRecords heroBasicData;
    HeroRecordSource* heroHandler = nullptr;

    // --- state ---------------------------------------------------------------------------
    static inline engine::Ref<XMLData> instance;
    engine::SequenceHandle setDataRoutine;
    std::shared_ptr<GunsBasicData> gunDataToSend;
    std::shared_ptr<HerosBasicData> heroDataToSend;
    // Raised with (coins, gold). Listeners may be added and removed from any thread.
    static inline engine::Event<int32_t, int32_t> economyUpdatedEvent;
    int32_t selectedHeroIndex = 0;

    // Balances saturate at the int32 limits rather than wrap.
    void AddCoins(int32_t amount);
    void AddGold(int32_t amount);
    void SaveGame();
    void UpdateData();
    void UnlockNextLevel();
    void HeroPurchased(int32_t index);
    void HeroEquipped(int32_t index);
    void UpdatePlayerName(const std::string& nameToChange);
    int32_t GetSelectedHeroIndex();
    // Null until a lookup first succeeds.
    std::shared_ptr<HerosBasicData> GetHeroBasicDataByType(HeroType heroType);
    std::shared_ptr<GunsBasicData> GetGunBasicDataByType(GunType gunType);
    static engine::ListenerId AddEconomyListener(std::function<void(int32_t, int32_t)> listener);
    static void RemoveEconomyListener(engine::ListenerId id);
    void InvokeEconomyEvent();
    void LoadProgress();

    // Pays amount coins together with the preference values that mark the reward paid (the
    // login reward's "FirstTimeLogin" = 1, say): after a stop at any point the save and the
    // marks hold both or neither, and a reward whose marks already stand is not paid again.
    void PayReward(int32_t amount, SaveJournal::Marks marks);
    // Runs changes with their saves held back and then saves once, so what they change
    // together (a level's unlock and its coins) reaches the file in one write.
    void SaveOnce(const std::function<void()>& changes);

    // True once the start-up has read the save file (or written the first one), 0.1 s after
    // the first frame. Until then every change above waits and is made, and saved, right
    // after that read: made at once it would be overwritten by it, and saved at once it would
    // write the starting values over the player's progress.
    bool IsLoaded() const { return loaded_; }
    // Runs change now once loaded, else right after the start-up has read the save file.
    void WhenLoaded(std::function<void()> change);

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    engine::Sequence SetData();
    void Save();
    void SaveWithMarks();
    bool MarksStand(const SaveJournal::Marks& marks) const;
    // Something other than a save file where the save belongs is set aside, with a line.
    void ClearSavePlace();
    void TakeRecord(const DataSavedInXML& record);
    void AdjustGunsData(const GunRecords& saved);
    void AdjustHeroData(const HeroRecords& saved);
    // Equips the hero at index alone (buying it first when asked) and saves.
    void EquipHero(int32_t index, bool purchase);
    void RecoverUnreadableSave(const std::string& reason);
    // The hero record at a catalogue position, or null (logged) when there is none.
    HerosBasicData* HeroRecordAt(int32_t index);
    // Reads the save file again, but never from inside such a read; false when it did not.
    bool ReloadOnce();

    // True (and logged) when change has to wait for the load.
    bool Waits(std::function<void()> change);

    bool loaded_ = false;
    std::vector<std::function<void()>> waiting_;
    int loadDepth_ = 0;
    bool savingBlocked_ = false;  // an unreadable save could not be moved aside
    bool blockedReported_ = false;
    int holdDepth_ = 0;  // inside SaveOnce
    bool saveHeld_ = false;
    // Marks of a reward whose save is not yet all on disk; every save carries them until one
    // has written both.
    SaveJournal::Marks pendingMarks_;
};

}  // namespace game
