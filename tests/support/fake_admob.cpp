/*
 * Plays the AdMob network for tests: requests are journalled on the caller's thread, and answers
 * are posted to one service thread, where callbacks and events run. A full-screen load keeps a
 * copy of its request, fixes its outcome from fill, then posts the answer or, when silent, parks
 * it until AnswerHeld. Ads and banner views hold the service thread weakly and post their own
 * events to it. mutex_ guards the remembered requests and the parked answers.
 */
#include "tests/support/fake_admob.h"

#include "engine/log.h"

namespace testing_support {
namespace {

// Each extra brings its own leading space, so a request without extras leaves the journal line
// ending at the ad unit.
std::string Describe(const sdk::admob::AdRequest& request) {
    std::string text;
    for (const auto& [key, value] : request.extras) text += " " + key + "=" + value;
    return text;
}

const sdk::admob::AdError kNoFill{3, "no fill"};

// A banner view of the fake network.
class FakeBannerView : public sdk::admob::BannerView,
                       public std::enable_shared_from_this<FakeBannerView> {
  public:
    FakeBannerView(std::string unit, FakeAdmob& network, std::weak_ptr<sdk::ServiceThread> thread)
        : unit_(std::move(unit)), network_(network), thread_(std::move(thread)) {}
    void LoadAd(const sdk::admob::AdRequest& request) override {
        network_.journal.Record("BannerView.LoadAd " + unit_ + Describe(request));
        // Read at the call and captured by value, so changing fill later does not alter an answer
        // already queued.
        const bool fills = network_.fill;
        // The task holds a shared reference to the view, which keeps it alive until its event has
        // run even if the game drops it meanwhile.
        if (auto thread = thread_.lock())
            thread->Post([self = shared_from_this(), fills] {
                if (fills)
                    self->onAdLoaded.Invoke();
                else
                    self->onAdLoadFailed.Invoke(kNoFill);
            });
    }
    void Show() override { network_.journal.Record("BannerView.Show " + unit_); }
    void Hide() override { network_.journal.Record("BannerView.Hide " + unit_); }
    void Destroy() override { network_.journal.Record("BannerView.Destroy " + unit_); }
    sdk::admob::ResponseInfo GetResponseInfo() const override { return {"fake", unit_}; }

  private:
    std::string unit_;
    FakeAdmob& network_;
    std::weak_ptr<sdk::ServiceThread> thread_;
};

}  // namespace

FakeAdmob& FakeAdmob::Install() {
    auto fake = std::make_unique<FakeAdmob>();
    // Taken before the move, which leaves the unique_ptr null. The reference is good only while
    // the installation keeps the fake.
    FakeAdmob& ref = *fake;
    sdk::admob::InstallAdmob(std::move(fake));
    return ref;
}

void FakeAdmob::Settle() {
    if (!thread_->WaitIdle()) engine::Log::Error("fake AdMob: answers still running after 30 s");
}

// Returns a copy made under the lock, so a test can walk it while further loads append to the
// list.
std::vector<sdk::admob::AdRequest> FakeAdmob::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeAdmob::Remember(const sdk::admob::AdRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
}

void FakeAdmob::NotifyAppState(sdk::admob::AppState state) {
    thread_->Post([this, state] { appStateChanged.Invoke(state); });
}

void FakeAdmob::SetiOSAppPauseOnBackground(bool pause) {
    journal.Record(std::string("SetiOSAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void FakeAdmob::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    journal.Record(std::string("SetRaiseAdEventsOnMainThread ") +
                   (onMainThread ? "true" : "false"));
}

void FakeAdmob::Initialize(
    std::function<void(const sdk::admob::InitializationStatus&)> onComplete) {
    journal.Record("Initialize");
    thread_->Post([done = std::move(onComplete)] {
        if (done) done(sdk::admob::InitializationStatus{{{"fake", true}}});
    });
}

std::shared_ptr<sdk::admob::BannerView> FakeAdmob::CreateBannerView(
    const std::string& adUnitId, sdk::admob::AdSize size, sdk::admob::AdPosition position) {
    journal.Record("CreateBannerView " + adUnitId + " " + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + " at " +
                   std::to_string(static_cast<int>(position)));
    return std::make_shared<FakeBannerView>(adUnitId, *this, thread_);
}

// Common path of the interstitial and app-open loads; what is the name that starts the journal
// line.
template <typename Ad>
void FakeAdmob::Load(const std::string& what, const std::string& adUnitId,
                     const sdk::admob::AdRequest& request, sdk::admob::LoadCallback<Ad> onLoaded) {
    journal.Record(what + " " + adUnitId + Describe(request));
    Remember(request);
    // The outcome is settled here, not when the answer runs. A load held while fill is true still
    // delivers its ad if the test clears fill before AnswerHeld.
    std::shared_ptr<FakeAd<Ad>> ad =
        fill ? std::make_shared<FakeAd<Ad>>(adUnitId, thread_) : nullptr;
    auto answer = [ad, done = std::move(onLoaded)] {
        if (!done) return;
        if (ad)
            done(ad, std::nullopt);
        else
            done(nullptr, kNoFill);
    };
    if (silent) {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(answer));
        return;
    }
    thread_->Post(std::move(answer));
}

// Posts the parked answers in the order they were asked for and waits for them. The swap empties
// held_ under the lock, and posting happens after it is released. silent is left as it is, so a
// load made from one of these callbacks while it is still set is parked for the next AnswerHeld.
void FakeAdmob::AnswerHeld() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(mutex_);
        held.swap(held_);
    }
    for (auto& answer : held) thread_->Post(std::move(answer));
    Settle();
}

void FakeAdmob::LoadInterstitial(const std::string& adUnitId, const sdk::admob::AdRequest& request,
                                 sdk::admob::LoadCallback<sdk::admob::InterstitialAd> onLoaded) {
    Load("LoadInterstitial", adUnitId, request, std::move(onLoaded));
}

void FakeAdmob::LoadAppOpenAd(const std::string& adUnitId, const sdk::admob::AdRequest& request,
                              sdk::admob::LoadCallback<sdk::admob::AppOpenAd> onLoaded) {
    Load("LoadAppOpenAd", adUnitId, request, std::move(onLoaded));
}

// The height is 50 whatever the width, so a width of 320 gives 320x50.
sdk::admob::AdSize FakeAdmob::AnchoredAdaptiveBannerSize(int width) const {
    return {width, 50};
}

// Bypasses the load path: nothing is journalled or remembered, and fill and silent have no say.
std::shared_ptr<FakeInterstitialAd> FakeAdmob::MakeInterstitial(std::string adUnitId) {
    return std::make_shared<FakeInterstitialAd>(std::move(adUnitId), thread_);
}

std::shared_ptr<FakeAd<sdk::admob::AppOpenAd>> FakeAdmob::MakeAppOpenAd(std::string adUnitId) {
    return std::make_shared<FakeAd<sdk::admob::AppOpenAd>>(std::move(adUnitId), thread_);
}

}  // namespace testing_support
