// The save file: writing and reading the player record in memory, and a whole crash-safe
// save on disk (write beside, flush, rename, keep the backup), alone and as the store saves.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/save_load.h"
#include "game/progress/xml_data.h"

namespace {

// A first-start record: empty name, 16 guns, 11 heroes, the first of each owned.
game::DataSavedInXML FreshRecord() {
    static const char* kGuns[] = {"Pistol", "AK47",  "M4",    "SMG",  "Gun1", "Gun2",
                                  "Gun3",   "Gun4",  "Gun5",  "Gun6", "Gun7", "Gun8",
                                  "Gun9",   "Gun10", "Gun11", "Gun12"};
    game::DataSavedInXML r;
    r.characterName = "";
    r.coins = 500;
    r.unlockedLevels = 1;
    r.gold = 10;
    r.gunData.emplace();
    for (int i = 0; i < 16; ++i)
        r.gunData->push_back(std::make_shared<game::GunsBasicData>(
            game::GunsBasicData{kGuns[i], static_cast<game::GunType>(i), i == 0, i == 0}));
    r.heroData.emplace();
    for (int i = 0; i < 11; ++i)
        r.heroData->push_back(std::make_shared<game::HerosBasicData>(game::HerosBasicData{
            "Hero " + std::to_string(i + 1), static_cast<game::HeroType>(i), i == 0, i == 0}));
    return r;
}

void BM_SaveRecordInMemory(benchmark::State& state) {
    const game::DataSavedInXML record = FreshRecord();
    std::string buffer;
    for (auto _ : state) {
        game::NrbfWriter::WriteTo(buffer, record);
        auto back = game::NrbfReader::Read(buffer);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_SaveRecordInMemory);

// The writer on a record far beyond any real save: state.range(0) records, half guns and
// half heroes, every name its own. Its id, repeat and name checks must not scan what was
// written before (80,000 records once took 8 s).
void BM_WriteManyRecords(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    game::DataSavedInXML r;
    r.characterName = "Many";
    r.gunData.emplace();
    r.heroData.emplace();
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "Record " + std::to_string(i);
        if (i % 2 == 0)
            r.gunData->push_back(std::make_shared<game::GunsBasicData>(
                game::GunsBasicData{name, static_cast<game::GunType>(i % 16), false, false}));
        else
            r.heroData->push_back(std::make_shared<game::HerosBasicData>(
                game::HerosBasicData{name, static_cast<game::HeroType>(i % 11), false, false}));
    }
    std::string buffer;
    for (auto _ : state) {
        game::NrbfWriter::WriteTo(buffer, r);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_WriteManyRecords)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "TavrinGameData.Chull";
    const game::DataSavedInXML record = FreshRecord();
    for (auto _ : state) game::SaveLoad::WriteRecord(file, record);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// The save the store makes on every change: as above, plus reading the current file, since a
// save never shortens it.
void BM_SaveData(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("save-data-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::SaveLoad::SetPath(dir / "TavrinGameData.Chull");
    const game::DataSavedInXML record = FreshRecord();
    game::XMLData store;
    store.coins = record.coins;
    store.gunsBasicData = *record.gunData;
    store.heroBasicData = *record.heroData;
    game::SaveLoad::CreateAFile(store);
    for (auto _ : state) game::SaveLoad::SaveData(store);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

}  // namespace
