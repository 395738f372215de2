// Game-wide statics (singletons, static events) register how to reset themselves, so a test
// or a restart of the world begins from a clean slate.
#pragma once

#include <functional>

namespace engine {

class Statics {
  public:
    // Registers once per call site; typically from a function-local static initialiser.
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine
