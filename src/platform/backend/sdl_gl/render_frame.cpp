/*
 * Merges the GPU uploads and frees of one draw list into a later one, so that drawing the later
 * list alone still applies them. Older uploads that the later list frees or replaces are dropped,
 * and the rest are moved out of the older list, which should not be drawn afterwards.
 */
#include "platform/backend/sdl_gl/render_frame.h"

#include <unordered_set>

namespace engine {

void CarryOver(RenderFrame& older, RenderFrame& next) {
  std::unordered_set<uint32_t> superseded(next.freedMeshes.begin(), next.freedMeshes.end());
  for (const MeshUpload& up : next.meshUploads) superseded.insert(up.id);
  std::erase_if(older.meshUploads, [&](const MeshUpload& up) { return superseded.count(up.id); });
  next.meshUploads.insert(next.meshUploads.begin(),
                          std::make_move_iterator(older.meshUploads.begin()),
                          std::make_move_iterator(older.meshUploads.end()));
  // Mesh and texture ids are separate: a freed mesh 7 must not drop the upload of texture 7.
  superseded.clear();
  superseded.insert(next.freedTextures.begin(), next.freedTextures.end());
  for (const TextureUpload& up : next.textureUploads) superseded.insert(up.id);
  std::erase_if(older.textureUploads,
                [&](const TextureUpload& up) { return superseded.count(up.id); });
  next.textureUploads.insert(next.textureUploads.begin(),
                             std::make_move_iterator(older.textureUploads.begin()),
                             std::make_move_iterator(older.textureUploads.end()));
  next.freedMeshes.insert(next.freedMeshes.end(), older.freedMeshes.begin(),
                          older.freedMeshes.end());
  next.freedTextures.insert(next.freedTextures.end(), older.freedTextures.begin(),
                            older.freedTextures.end());
}

}  // namespace engine
