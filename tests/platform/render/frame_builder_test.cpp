// The draw list the game thread hands to the render thread: what it sends of
// meshes and textures, and what a frame replaced before it was drawn passes on.
#include "platform/backend/sdl_gl/frame_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render_scene.h"

using namespace engine;
using namespace render_test;

namespace {

template <class T>
bool Has(const std::vector<T>& ids, T id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

TEST(FrameBuilder, SendsMeshesAndTexturesWhenNewOrChangedAndFreesThemOnceGone) {
  World world;
  AddCamera({0, 0, -5});
  auto texture = std::make_shared<Texture2D>();
  texture->image.Resize(4, 4, Color(1, 0, 0));
  auto material = std::make_shared<Material>("M", ShaderKind::Lit);
  material->SetTexture("_MainTex", texture);
  GameObject* box = AddMesh("Box", Box({1, 1, 1}), material, {0, 0, 0});

  FrameBuilder builder;
  RenderFrame frame;
  builder.Build(world, frame);
  ASSERT_EQ(frame.meshUploads.size(), 1u);
  ASSERT_EQ(frame.textureUploads.size(), 1u);
  const MeshId mesh = frame.meshUploads[0].id;
  const TextureId tex = frame.textureUploads[0].id;
  ASSERT_EQ(frame.cameras.size(), 1u);
  ASSERT_EQ(frame.cameras[0].meshes.size(), 1u);
  EXPECT_EQ(frame.cameras[0].meshes[0].mesh, mesh);
  EXPECT_EQ(frame.materials[frame.cameras[0].meshes[0].material].textures[0], tex);

  builder.Build(world, frame);  // nothing changed: nothing sent again
  EXPECT_TRUE(frame.meshUploads.empty());
  EXPECT_TRUE(frame.textureUploads.empty());

  // A painted texture goes again under its id, with the pixels of that moment.
  texture->image.SetPixel(0, 0, Color(0, 1, 0));
  texture->image.MarkDirty();
  builder.Build(world, frame);
  ASSERT_EQ(frame.textureUploads.size(), 1u);
  EXPECT_EQ(frame.textureUploads[0].id, tex);
  EXPECT_EQ(frame.textureUploads[0].rgba[1], 255);
  texture->image.SetPixel(0, 0, Color(0, 0, 1));  // the copy sent does not change with it
  EXPECT_EQ(frame.textureUploads[0].rgba[1], 255);

  // Once the object and the last hold on its texture are gone, the render side
  // is told to free both (within the builder's look-out of 120 frames).
  DestroyImmediate(box);
  world.StepFixed();  // its memory goes at the frame's end
  material.reset();
  texture.reset();
  std::vector<MeshId> freedMeshes;
  std::vector<TextureId> freedTextures;
  for (int i = 0; i < 120; ++i) {
    builder.Build(world, frame);
    freedMeshes.insert(freedMeshes.end(), frame.freedMeshes.begin(), frame.freedMeshes.end());
    freedTextures.insert(freedTextures.end(), frame.freedTextures.begin(),
                         frame.freedTextures.end());
  }
  EXPECT_TRUE(Has(freedMeshes, mesh));
  EXPECT_TRUE(Has(freedTextures, tex));
}

TEST(RenderFrame, AFrameReplacedUndrawnPassesOnWhatTheNextDoesNotSendOrFree) {
  auto mesh = std::make_shared<const Mesh>();
  auto texture = [](TextureId id, uint8_t value) {
    TextureUpload up;
    up.id = id;
    up.width = up.height = 1;
    up.rgba = {value, value, value, value};
    return up;
  };
  RenderFrame older, next;
  older.meshUploads = {{1, mesh}, {2, mesh}, {3, mesh}};
  older.textureUploads.push_back(texture(7, 10));
  older.textureUploads.push_back(texture(8, 10));
  older.freedMeshes = {9};
  next.meshUploads = {{2, mesh}};  // sent again: the newer copy counts
  next.freedMeshes = {3};          // gone since: its upload must not bring it back
  next.textureUploads.push_back(texture(8, 20));

  CarryOver(older, next);

  std::vector<MeshId> meshes;
  for (const MeshUpload& up : next.meshUploads) meshes.push_back(up.id);
  EXPECT_EQ(meshes, (std::vector<MeshId>{1, 2}));  // the older first
  ASSERT_EQ(next.textureUploads.size(), 2u);
  EXPECT_EQ(next.textureUploads[0].id, 7u);
  EXPECT_EQ(next.textureUploads[1].id, 8u);
  EXPECT_EQ(next.textureUploads[1].rgba[0], 20);
  EXPECT_TRUE(Has(next.freedMeshes, MeshId{3}));
  EXPECT_TRUE(Has(next.freedMeshes, MeshId{9}));
}
