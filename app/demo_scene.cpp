/*
 * Puts three crates on a turning parent and logs the parent's heading from a coroutine that looks
 * it up by name, so renaming the turntable object makes the report read 0 degrees.
 */
#include "app/demo_scene.h"

#include "engine/log.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/world.h"

namespace app {
namespace {

class Turntable : public engine::Component {
  public:
    float degreesPerSecond = 45;

  protected:
    void OnUpdate() override {
        // Scaled by the frame's time, so the speed does not depend on the frame rate: a frame of
        // 0.02 s turns it 0.9 degrees.
        GetTransform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0});
    }
};

class DemoReporter : public engine::Component {
  protected:
    void OnStart() override { StartSequence(Report()); }

  private:
    engine::Sequence Report() {
        for (int second = 1;; ++second) {
            co_await engine::Wait(1.0f);
            const engine::Object* table = GetObject().GetWorld().Find("Turntable");
            const float yaw = table ? table->GetTransform().EulerAngles().y : 0.0f;
            engine::Log::Info(engine::Str("demo: ", second, " s, frame ",
                                          engine::Time::frameCount(), ", turntable at ",
                                          static_cast<int>(yaw), " degrees"));
        }
    }
};

}  // namespace

void BuildDemoScene(engine::World& world) {
    engine::Object* table = world.CreateObject("Turntable");
    table->AddComponent<Turntable>();
    for (int i = 0; i < 3; ++i) {
        engine::Object* crate = world.CreateObject(engine::Str("Crate ", i + 1), table);
        // Local x comes out as -2, 0 and 2: the outer crates circle the axis while the middle one
        // turns in place.
        crate->GetTransform().SetLocalPosition({static_cast<float>(i - 1) * 2.0f, 0.5f, 0});
    }
    world.CreateObject("Reporter")->AddComponent<DemoReporter>();
}

}  // namespace app
