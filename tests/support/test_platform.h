// A scriptable platform for tests: a temporary data directory (removed afterwards) and every
// device answer settable, with the URLs the game tried to open recorded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace testing_support {

// The getters return public fields, so a test sets a device answer by assigning the field, and the
// setters write to the same fields for the test to read back.
class TestPlatform : public engine::Platform {
  public:
    TestPlatform();
    ~TestPlatform() override;

    std::filesystem::path PersistentDataPath() const override { return dataDir; }
    engine::Reachability InternetReachability() const override { return reachability; }
    int SystemMemoryMB() const override { return memoryMB; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    float ScreenDpi() const override { return dpi; }
    engine::ScreenOrientation Orientation() const override { return orientation; }
    // Leaves width and height alone: turning to portrait from the defaults still reports 1280 by
    // 720 until the size is set as well.
    void SetOrientation(engine::ScreenOrientation o) override { orientation = o; }
    void SetScreenSize(int w, int h) override { width = w, height = h; }
    int SleepTimeout() const override { return sleepTimeout; }
    void SetSleepTimeout(int timeout) override { sleepTimeout = timeout; }
    // Raises a flag and returns, so the test process keeps running and can check the request
    // through QuitRequested.
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }

    std::filesystem::path dataDir;
    engine::Reachability reachability = engine::Reachability::ReachableViaLocalAreaNetwork;
    int memoryMB = 4096;
    int width = 1280;
    int height = 720;
    float dpi = 96;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
    int sleepTimeout = engine::kSleepSystemSetting;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;

  protected:
    // Keeps the URLs in call order, repeats included, and reports success without starting a
    // browser, so the caller sees the link as opened.
    bool LaunchBrowser(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
};

}  // namespace testing_support
