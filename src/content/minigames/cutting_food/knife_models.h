// The kitchen knives of the store as the cutting board shows them, one model
// per catalogue item under "CutFood/" + its name. In the knife's own frame
// the edge runs along +y from the handle (at the origin) to the tip, the
// back of the blade is towards -x and the blade's faces look along z.
#pragma once

namespace ember::content {

// Length of a blade from the handle end of its edge to the tip.
inline constexpr float kKnifeBladeLength = 2.5f;

void RegisterCutFoodKnives();

}  // namespace ember::content
