/*
 * Gives each test its own data directory and builds, restarts and tears down its world between
 * resets of the engine's statics.
 */
#include "tests/support/world_fixture.h"

#include <atomic>
#include <random>

#include "engine/random.h"
#include "engine/statics.h"

namespace testing_support {

TestPlatform::TestPlatform() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number keeps test processes apart, the counter keeps platforms within one process
    // apart.
    dataDir = std::filesystem::temp_directory_path() /
              ("washer-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dataDir);
}

TestPlatform::~TestPlatform() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void WorldTest::SetUp() {
    engine::Statics::ResetAll();
    engine::Random::InitState(12345);
    world_ = std::make_unique<engine::World>(platform_, Options());
}

void WorldTest::TearDown() {
    // The world goes first, so the reset also clears statics its destruction touched.
    world_.reset();
    engine::Statics::ResetAll();
}

void WorldTest::RestartWorld() {
    world_.reset();
    engine::Statics::ResetAll();
    world_ = std::make_unique<engine::World>(platform_, Options());
}

void WorldTest::LoadScene(const std::string& name, engine::SceneBuilder builder) {
    world_->RegisterScene(name, std::move(builder));
    world_->LoadSceneImmediately(name);
}

}  // namespace testing_support
