// What the player sees of the washer at work: the gun recoils while it sprays and drops out
// of the way at a wall, the water reaches from the nozzle to the spot the crosshair is on,
// shaped by the nozzle, with the splash and mist on that spot; the surface is wet where the
// spray has just been and dries off; a surface that reaches the threshold sparkles.
#include <gtest/gtest.h>

#include <cmath>

#include "content/gameplay_scene.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "look/gun_motion.h"
#include "look/surface_sparkle.h"
#include "look/water_stream.h"
#include "look/wet_sheen.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Input;
using engine::Vector3;

class SprayEffectsTest : public testing_support::WorldTest {
  protected:
    game::GameController& Load() {
        game::Constants::currentLevel = 1;
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Step(60);  // the level has started and the camera is at eye height
        return *game::GameController::Instance();
    }
    void Fire(bool held) { Input::SetButton("Fire", held); }
    engine::Object& Named(const std::string& name) {
        engine::Object* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(SprayEffectsTest, TheGunRecoilsWhileSprayingAndDropsAtAWall) {
    game::GameController& c = Load();
    engine::Object& holder = Named("Gun Holder");
    const auto& motion = *holder.GetComponent<look::GunMotion>();
    const Vector3 rest = holder.GetTransform().LocalPosition();

    Fire(true);
    Step(30);
    EXPECT_GT(motion.Recoil(), 0.95f);
    const float back = rest.z - holder.GetTransform().LocalPosition().z;
    EXPECT_GT(back, 0.01f);  // pushed towards the player a little
    EXPECT_LT(back, 0.05f);  // but only a little
    Fire(false);
    Step(60);
    EXPECT_LT((holder.GetTransform().LocalPosition() - rest).Magnitude(), 1e-3f);

    // Walk up to the garden wall: the gun drops, and comes back up on stepping away.
    c.fpsPlayer->GetTransform().SetPosition({0, 1, 5.2f});
    Step(30);
    EXPECT_TRUE(c.hittingWithWall);
    EXPECT_GT(motion.Lowered(), 0.95f);
    EXPECT_LT(holder.GetTransform().LocalPosition().y, rest.y - 0.15f);
    c.fpsPlayer->GetTransform().SetPosition({0, 1, -3});
    Step(60);
    EXPECT_LT((holder.GetTransform().LocalPosition() - rest).Magnitude(), 1e-3f);
}

TEST_F(SprayEffectsTest, EachGunIsBuiltOfItsPartsAndTheFansTipRollsWhenTurned) {
    game::GameController& c = Load();
    for (const char* gun : {"Gun 1", "Gun 2"}) {
        engine::Object* root = nullptr;
        for (engine::Object* o : world().Objects())
            if (o->Name() == gun) root = o;
        ASSERT_NE(root, nullptr) << gun;
        int parts = 0;
        for (engine::Transform* t : root->GetTransform().Children())
            parts += t->GetObject().GetComponent<engine::MeshFilter>() != nullptr;
        EXPECT_GE(parts, 6) << gun;  // body, grip, trigger, coupling, collar, lance...
    }
    // The hero's colour goes on the body of the gun that is shown.
    ASSERT_TRUE(c.gun1Object->ActiveSelf());
    EXPECT_EQ(c.gun1MeshRenderer->GetObject().Name(), "Gun 1 Body");

    engine::Object& tip = Named("Fan Nozzle Tip");
    c.RotateNozel();
    Step(30);
    EXPECT_NEAR(tip.GetTransform().LocalEulerAngles().z, 90, 0.1f);
    c.RotateNozel();
    Step(30);
    EXPECT_NEAR(engine::mathf::DeltaAngle(0, tip.GetTransform().LocalEulerAngles().z), 0, 0.1f);
}

TEST_F(SprayEffectsTest, TheWaterRunsFromTheNozzleToTheSpotInTheNozzlesShape) {
    game::GameController& c = Load();
    Fire(true);
    const struct {
        int nozzle;
        bool turn;
        const char* water;
        float width, height;  // of the water where it lands
    } cases[] = {
        {0, false, "Fan Nozzle Water", 0.1f, 1.24f},
        {0, true, "Fan Nozzle Water", 1.24f, 0.1f},
        {1, false, "Jet Nozzle Water", 0.14f, 0.14f},
        {2, false, "Wide Nozzle Water", 1.1f, 1.1f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.water) + (k.turn ? " turned" : ""));
        c.SelectNozel(k.nozzle);
        if (k.turn) c.RotateNozel();
        Step(2);
        engine::Object& water = Named(k.water);
        ASSERT_TRUE(water.ActiveInHierarchy());
        const auto& stream = *water.GetComponent<look::WaterStream>();
        ASSERT_TRUE(stream.HitSomething());
        ASSERT_TRUE(c.hittingObject);
        EXPECT_LT((stream.Spot() - c.AimHit().point).Magnitude(), 1e-3f);

        // The far end of the mesh, in the world: centred on the spot, as wide as the shape.
        const engine::Matrix4x4 toWorld = water.GetTransform().LocalToWorldMatrix();
        const auto& mesh = *water.GetComponent<engine::MeshFilter>()->mesh;
        Vector3 mn{1e9f, 1e9f, 1e9f}, mx{-1e9f, -1e9f, -1e9f}, sum;
        int n = 0;
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            if (mesh.positions[i].z > 0.5f && mesh.uvs[i].x < 1) {  // once round, not the seam
                const Vector3 w = toWorld.MultiplyPoint3x4(mesh.positions[i]);
                const Vector3 s = c.mainCamera->GetTransform().InverseTransformDirection(w);
                mn = Vector3::Min(mn, s), mx = Vector3::Max(mx, s);
                sum += w, ++n;
            }
        EXPECT_LT((sum / static_cast<float>(n) - stream.Spot()).Magnitude(), 1e-3f);
        // Across and up as the camera sees them (the stream arrives nearly head-on).
        EXPECT_NEAR(mx.x - mn.x, k.width, 0.15f * k.width + 0.02f);
        EXPECT_NEAR(mx.y - mn.y, k.height, 0.2f * k.height + 0.02f);

        // The splash sits on the spot, facing out of the surface, its mist about it.
        const engine::Transform& splash = c.onHitParticleEffect->GetTransform();
        EXPECT_TRUE(splash.GetObject().ActiveSelf());
        int playing = 0;
        for (auto* p : splash.GetObject().GetComponentsInChildren<engine::ParticleSystem>())
            playing += p->IsEmitting();
        EXPECT_EQ(playing, 2);
        EXPECT_LT((splash.Position() - stream.Spot()).Magnitude(), 0.1f);
        EXPECT_GT(Vector3::Dot(splash.Forward(), c.AimHit().normal.Normalized()), 0.99f);
        if (k.turn) c.RotateNozel();
    }
}

// Where the spray lands the surface is wet in the brush's footprint; a spray held on one
// spot keeps one patch wet, a sweep leaves a trail, and all of it dries off after the spray.
TEST_F(SprayEffectsTest, TheSprayLeavesAWetTrailThatDriesOff) {
    game::GameController& c = Load();
    const auto& sheen = *world().FindObjectOfType<look::WetSheen>();
    EXPECT_EQ(sheen.Showing(), 0u);
    Fire(true);
    Step(30);
    ASSERT_EQ(sheen.Showing(), 1u);  // held still: one patch, kept fresh
    const engine::Object* patch = nullptr;
    for (const auto& p : sheen.patches)
        if (p->ActiveSelf()) patch = p.Get();
    ASSERT_TRUE(patch);
    // Over the spot, lying on the surface, as wide as the brush; the spot is at the foot of
    // the garden wall, so it reaches up the wall and not down into the ground.
    const engine::Transform& wet = patch->GetTransform();
    ASSERT_EQ(c.hittingObject->Name(), "Garden Wall");
    const Vector3 spot = wet.InverseTransformPoint(c.AimHit().point);
    EXPECT_LE(std::fabs(spot.x), 0.5f);
    EXPECT_LE(std::fabs(spot.y), 0.5f);
    EXPECT_LT(std::fabs(spot.z), 0.05f);
    EXPECT_GT(Vector3::Dot(-wet.Forward(), c.AimHit().normal.Normalized()), 0.99f);
    const float brush = c.paintObject->radius * c.paintObject->scale.x * 2;
    EXPECT_NEAR(wet.LocalScale().x, brush * sheen.spread, 1e-3f);
    EXPECT_GT(wet.Position().y - wet.LocalScale().y / 2, -0.01f);
    const float fresh = sheen.Wetness(0) + sheen.Wetness(1);

    // A sweep across the wall.
    for (int i = 0; i < 40; ++i) {
        c.fpsPlayer->GetTransform().Rotate({0, 1, 0});
        Step();
    }
    EXPECT_GT(sheen.Showing(), 4u);
    Fire(false);
    Step(60);
    size_t drying = 0;
    for (size_t i = 0; i < sheen.patches.size(); ++i) {
        EXPECT_LT(sheen.Wetness(i), fresh);
        drying += sheen.Wetness(i) > 0;
    }
    EXPECT_GT(drying, 0u);
    Step(static_cast<int>(sheen.drySeconds * 60));
    EXPECT_EQ(sheen.Showing(), 0u);

    // On something smaller than the brush the patch shrinks to stay on it, not standing out
    // into the air past its edges.
    const engine::Transform& eye = c.mainCamera->GetTransform();
    engine::Object* block = world().CreateObject("Block");
    block->GetTransform().SetPosition(eye.Position() + eye.Forward() * 1.5f);
    block->GetTransform().SetRotation(eye.Rotation());
    block->AddComponent<engine::BoxCollider>(Vector3{0.7f, 0.7f, 0.7f});
    Fire(true);
    Step(5);
    ASSERT_EQ(sheen.Showing(), 1u);
    for (const auto& p : sheen.patches)
        if (p->ActiveSelf()) {
            EXPECT_LT(p->GetTransform().LocalScale().x, 0.7f);
            EXPECT_LT(p->GetTransform().LocalScale().y, 0.7f);
        }
}

// A surface that reaches the level's threshold on its own sparkles once, over itself, and
// the sparkle is soon gone; the surfaces that turn clean when the level completes do not.
TEST_F(SprayEffectsTest, ASurfaceThatReachesTheThresholdSparklesOnce) {
    game::GameController& c = Load();
    const auto& sparkle = *world().FindObjectOfType<look::SurfaceSparkle>();
    const auto& counters = c.currentLevelMeta->allChangeCounters;
    ASSERT_GE(counters.size(), 2u);
    Step(10);
    EXPECT_EQ(sparkle.Showing(), 0u);  // nothing has reached it yet

    paint::ChangeCounter& done = *counters[0];
    ASSERT_EQ(done.GetObject().Name(), "Garden Wall");  // a quad, in its x-y plane
    done.GetObject().GetComponent<paint::PaintableTexture>()->Replace(c.mainTexture,
                                                                      engine::Color::White());
    Step(2);
    ASSERT_GE(done.Ratio() * 100, c.currentLevelMeta->levelCompleteOn);
    int most = 0;
    for (int i = 0; i < 90; ++i) {
        most = std::max(most, static_cast<int>(sparkle.Showing()));
        for (const auto& glint : sparkle.glints)
            if (glint->ActiveSelf()) {
                // On the washed surface, never in the air before it.
                const Vector3 local =
                    done.GetTransform().InverseTransformPoint(glint->GetTransform().Position());
                EXPECT_LT(std::fabs(local.z), 0.1f);
            }
        Step();
    }
    EXPECT_GT(most, 3);
    EXPECT_EQ(sparkle.Showing(), 0u);  // over in a moment
    Step(60);
    EXPECT_EQ(sparkle.Showing(), 0u);  // and once only

    c.MakeLevelComplete();
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_EQ(sparkle.Showing(), 0u);
    }
}

}  // namespace
