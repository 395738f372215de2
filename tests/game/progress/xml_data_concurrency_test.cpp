// Screens on other threads may subscribe to the economy event while the main thread raises
// it: adding and removing listeners must neither race nor lose a listener.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/progress/xml_data.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

class EconomyEventTest : public testing_support::WorldTest {};

TEST_F(EconomyEventTest, SubscribersComeAndGoWhileTheEventIsRaised) {
    XMLData* data = world().CreateObject("XMLData")->AddComponent<XMLData>();
    std::atomic<int> calls{0};
    const auto steady = XMLData::AddEconomyListener([&](int c, int g) {
        EXPECT_EQ(c, 500);
        EXPECT_EQ(g, 10);
        calls.fetch_add(1, std::memory_order_relaxed);
    });
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                const auto id = XMLData::AddEconomyListener([](int, int) {});
                XMLData::RemoveEconomyListener(id);
                swaps.fetch_add(1);
            }
        });
    }
    int raised = 0;
    while (swaps.load() < 4000 || raised < 2000) {
        data->InvokeEconomyEvent();
        ++raised;
    }
    stop = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(calls.load(), raised);
    EXPECT_EQ(XMLData::economyUpdatedEvent.Count(), 1u);
    XMLData::RemoveEconomyListener(steady);
    EXPECT_TRUE(XMLData::economyUpdatedEvent.Empty());
}

}  // namespace
}  // namespace game
