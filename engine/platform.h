// What the game asks of the device: the persistent data directory, internet reachability,
// memory, the screen, the screen-sleep timeout, opening a URL and quitting. One interface, a
// desktop implementation here and a scriptable one for tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Screen-sleep timeouts with a meaning of their own.
inline constexpr int kSleepNeverSleep = -1;
inline constexpr int kSleepSystemSetting = -2;

class Platform {
  public:
    virtual ~Platform() = default;

    virtual std::filesystem::path PersistentDataPath() const = 0;
    virtual Reachability InternetReachability() const = 0;
    virtual int SystemMemoryMB() const = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDpi() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual void SetScreenSize(int width, int height) = 0;  // the window was resized
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int timeout) = 0;

    // Opens an http or https address in the user's browser. Anything else is refused with a
    // log line and false, so a remote value can never make us run or open something local.
    bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;

  protected:
    virtual bool LaunchBrowser(const std::string& url) = 0;
};

// The data directory: the flag, else $XDG_DATA_HOME/<game>, else ~/.local/share/<game>.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& flag,
                                           const std::string& gameName);

// Creates the data directory when it is missing and checks that a file can be written in it.
// Empty when it can; otherwise why not, for the player to read.
std::string PrepareDataDirectory(const std::filesystem::path& dir);

// Lets the calling thread (and the threads it starts) give way to the game's other threads:
// for work nobody waits for, such as the song made while the first screens come up. Does
// nothing where a thread has no priority of its own to lower.
void GiveWayToOtherThreads();

struct DesktopPlatformOptions {
    std::filesystem::path dataDir;
    bool offline = false;
    bool headless = false;             // never launches a browser; the address is logged
    std::string browser = "xdg-open";  // opens an address given as its one argument
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96;
};

class DesktopPlatform : public Platform {
  public:
    explicit DesktopPlatform(DesktopPlatformOptions options);

    std::filesystem::path PersistentDataPath() const override { return options_.dataDir; }
    Reachability InternetReachability() const override;
    int SystemMemoryMB() const override;
    int ScreenWidth() const override { return options_.screenWidth; }
    int ScreenHeight() const override { return options_.screenHeight; }
    float ScreenDpi() const override { return options_.dpi; }
    ScreenOrientation Orientation() const override { return orientation_; }
    void SetOrientation(ScreenOrientation o) override { orientation_ = o; }
    void SetScreenSize(int width, int height) override;
    int SleepTimeout() const override { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }

  protected:
    bool LaunchBrowser(const std::string& url) override;

  private:
    DesktopPlatformOptions options_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    int sleepTimeout_ = kSleepSystemSetting;
    bool quit_ = false;
};

}  // namespace engine
