/*
 * Gathers the colliders at and below this object once, hands the same list to each change counter
 * found from it, and totals what the counters report for the log.
 */
#include "look/level_solids.h"

#include <cstdint>
#include <vector>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "paint/change_counter.h"

namespace look {

void LevelSolids::OnStart() {
    // What a spray meets: the invisible walls around the ground hide nothing.
    std::vector<engine::Ref<engine::Collider>> solids;
    for (engine::Collider* c : GetObject().GetComponentsInChildren<engine::Collider>())
        if (engine::LayerInMask(c->GetObject().Layer(), engine::kDefaultRaycastLayers))
            solids.emplace_back(c);
    int64_t buried = 0, counted = 0;
    int surfaces = 0;
    for (const auto& ref : paint::ChangeCounter::FindAll(GetObject())) {
        paint::ChangeCounter* counter = ref.Get();
        // Comes before BuriedCount and Total are read, so the logged figures are asked for with
        // the solids already known.
        counter->SetSolids(solids);
        const int64_t hidden = counter->BuriedCount();
        buried += hidden;
        counted += counter->Total();
        // Adds 1 for a surface with at least one hidden texel: hidden counts of 120, 0 and 30 log
        // as 150 texels of 2 surfaces.
        surfaces += hidden > 0;
    }
    engine::Log::Info(engine::Str("content: ", level, ": ", buried, " texels of ", surfaces,
                                  surfaces == 1 ? " surface lies" : " surfaces lie",
                                  " inside or under other solids and are left out "
                                  "of the count, ",
                                  counted, " count"));
}

}  // namespace look
