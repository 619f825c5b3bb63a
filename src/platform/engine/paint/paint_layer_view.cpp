/*
 * Binds another canvas's layer texture to this object's materials once, at start; with no
 * renderer, source or texture the materials stay untouched.
 */
#include "platform/engine/paint/paint_layer_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/render/mesh_renderer.h"

namespace engine {

void PaintLayerView::Start() {
  auto* renderer = GetComponent<MeshRenderer>();
  TexturePtr texture = source ? source->GetPaintTexture(layer) : nullptr;
  if (!renderer || !texture) return;
  for (auto& material : renderer->materials)
    if (material) material->SetTexture("_MainTex", texture);
}

}  // namespace engine
