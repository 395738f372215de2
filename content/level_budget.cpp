/*
 * Turns a level's cost into one phrase naming each limit it passes, so a refusal can report them
 * all at once. The limits are inclusive: 64 surfaces pass, 65 do not.
 */
#include "content/level_budget.h"

#include "engine/log.h"

namespace content {

std::string OverBudget(const LevelCost& cost) {
    std::string over;
    const auto add = [&over](const std::string& part) {
        // The separator goes in only once something is there, so a lone part stands without a
        // comma.
        over += (over.empty() ? "" : ", ") + part;
    };
    if (cost.texels > kMaxLevelTexels)
        add(engine::Str("has ", cost.texels, " texels of surface, over the budget of ",
                        kMaxLevelTexels));
    if (cost.surfaces > kMaxLevelSurfaces)
        add(engine::Str("has ", cost.surfaces, " surfaces, over the budget of ",
                        kMaxLevelSurfaces));
    if (cost.solids > kMaxLevelSolids)
        add(engine::Str("has ", cost.solids, " solids, over the budget of ", kMaxLevelSolids));
    if (cost.hiddenTexelTests > kMaxLevelHiddenTexelTests)
        add(engine::Str("needs ", cost.hiddenTexelTests,
                        " tests to find the texels its solids hide, over the budget of ",
                        kMaxLevelHiddenTexelTests));
    return over;
}

}  // namespace content
