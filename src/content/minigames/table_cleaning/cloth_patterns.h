// The patterns of the restaurant table's cloth (red gingham, blue gingham,
// green stripes, yellow dots), shared by the start screen, the grill stage and
// the table-cleaning mini-game so that all three show the same draw.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render/material.h"

namespace ember::content {

const std::vector<engine::TexturePtr>& ClothPatterns();

// A TableCloth on `holder` that dresses the scene's "TableGroup/table" with
// one of the patterns (the start screen draws it, the others reuse it).
void AddTableCloth(engine::GameObject* holder, bool isStartScene);

}  // namespace ember::content
