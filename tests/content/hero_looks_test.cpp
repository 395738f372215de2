// The heroes' figures and calls: every hero stands on its feet at its own height with a look
// of its own, and every call is short, heard, and never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/hero_models.h"
#include "content/hero_voices.h"
#include "engine/audio.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector3;

// Each shipped hero is built in a test world, the vertices of its parts are folded into one
// world-space box, and that box is held against the ground, the expected height and the allowed
// width. The names of its parts serve as its look. The calls need no figure and are judged
// straight from their samples.
class HeroLooksTest : public testing_support::WorldTest {};

// World bounds of every drawn part under `root`.
engine::Bounds FigureBounds(engine::Object& root) {
    // The first vertex sets the box, so the default Bounds value never counts as a point of the
    // figure.
    bool first = true;
    engine::Bounds all;
    for (engine::Transform* child : root.GetTransform().Children()) {
        const auto* filter = child->GetObject().GetComponent<engine::MeshFilter>();
        EXPECT_TRUE(filter && filter->mesh) << child->GetObject().Name();
        EXPECT_TRUE(child->GetObject().GetComponent<engine::MeshRenderer>()->sharedMaterial);
        // EXPECT only records a failure and carries on, so a part without a mesh has to be skipped
        // here before its positions are read.
        if (!filter || !filter->mesh) continue;
        for (Vector3 p : filter->mesh->positions) {
            const Vector3 w = child->TransformPoint(p);
            if (first) all = engine::Bounds(w, {}), first = false;
            all.Encapsulate(w);
        }
    }
    return all;
}

TEST_F(HeroLooksTest, EveryHeroStandsOnItsFeetWithALookOfItsOwn) {
    const auto& heroes = game::HerosHandler::Shipped().herosData;
    // A look is the set of part names, so two heroes with the same names fall together here and
    // leave fewer looks than heroes.
    std::set<std::set<std::string>> looks;
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE(heroes[i].heroData->heroName.value_or(""));
        engine::Object* hero =
            content::BuildHeroModel(world(), "Hero", heroes[i], static_cast<int>(i));
        const engine::Bounds b = FigureBounds(*hero);
        EXPECT_NEAR(b.Min().y, 0, 0.01f);  // boots on the ground
        EXPECT_GT(b.Max().y, content::kHeroHeight * 0.9f);
        EXPECT_LT(b.Max().y, content::kHeroHeight * 1.25f);
        // Both sides are measured from x = 0, so a figure built off centre fails as well as one
        // too wide.
        EXPECT_LT(std::max(std::fabs(b.Min().x), std::fabs(b.Max().x)), 0.8f);
        std::set<std::string> parts;
        for (engine::Transform* child : hero->GetTransform().Children())
            parts.insert(child->GetObject().Name());
        looks.insert(parts);
    }
    EXPECT_EQ(looks.size(), heroes.size());
}

TEST_F(HeroLooksTest, EveryCallIsShortHeardAndNeverClips) {
    // Clips are told apart by address: if two heroes shared one call, fewer than ten would be left
    // at the end.
    std::set<const engine::AudioClip*> clips;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto clip = content::HeroVoice(i);
        ASSERT_TRUE(clip);
        clips.insert(clip.get());
        EXPECT_EQ(content::HeroVoice(i), clip);  // made once
        EXPECT_GT(clip->Length(), 0.3f);
        EXPECT_LT(clip->Length(), 1.0f);
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.98f);
    }
    EXPECT_EQ(clips.size(), 10u);
}

}  // namespace
