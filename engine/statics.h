// Game-wide statics (singletons, static events) register how to reset themselves, so a test
// or a restart of the world begins from a clean slate.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Statics {
  public:
    // Registers once per call site; typically through a StaticReset.
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

// Registers `reset` with Statics where it is declared: a namespace-scope one when the program
// starts, a function-local static the first time its function runs.
//     static Event<> pressed;
//     static const StaticReset staticsReset([] { pressed.Clear(); });
class StaticReset {
  public:
    explicit StaticReset(std::function<void()> reset) { Statics::OnReset(std::move(reset)); }
};

}  // namespace engine
