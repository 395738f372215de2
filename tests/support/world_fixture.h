// The world fixture every engine and game test builds on: a fresh world on a test platform
// with a temporary data directory, a fixed 1/60 s step, and every static reset before and
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/world.h"
#include "tests/support/test_platform.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return *world_; }
    TestPlatform& platform() { return platform_; }

    // A new world on the same platform and data directory, as after a restart.
    void RestartWorld();
    // Registers a scene and loads it at once.
    void LoadScene(const std::string& name, engine::SceneBuilder builder);
    void Step(int frames = 1) { world_->StepFrames(frames); }
    void StepSeconds(float seconds) { world_->StepSeconds(seconds); }

    virtual engine::WorldOptions Options() const { return {}; }

  private:
    TestPlatform platform_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
