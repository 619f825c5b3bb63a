// Small meshes and a scene for the renderer tests and the benchmark.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"

namespace render_test {

using namespace engine;

// An axis-aligned box of the given size centred on the origin, flat faces.
inline MeshPtr Box(Vector3 size) {
  // Each face gets four vertices of its own, 24 in all, because corners shared between faces could
  // hold only one normal.
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  Vector3 h = size * 0.5f;
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  m->submeshes.emplace_back();
  for (const Vector3& f : n) {
    // u must be perpendicular to the normal or the cross product collapses: x serves the y faces,
    // y serves the rest. For f = (1,0,0), u is (0,1,0) and v is (0,0,1).
    Vector3 u = std::fabs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 v = glm::cross(f, u);
    uint32_t base = static_cast<uint32_t>(m->vertices.size());
    const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : c) {
      // Builds a corner of a cube reaching from -1 to 1, then scales it per axis. With size 1.5, h
      // is 0.75 and (1,-1,-1) becomes (0.75,-0.75,-0.75).
      m->vertices.push_back((f + u * k[0] + v * k[1]) * h);
      m->normals.push_back(f);
      m->uv.push_back({k[0] * 0.5f + 0.5f, k[1] * 0.5f + 0.5f});
    }
    // The indices are offset by base, since all six faces share one submesh.
    m->submeshes[0].insert(m->submeshes[0].end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A quad in the xy plane facing -z (towards a camera behind it), uv 0..1.
inline MeshPtr Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float w = width * 0.5f, h = height * 0.5f;
  // Positions and uv list the corners in the same order; change both together.
  m->vertices = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  m->normals.assign(4, Vector3(0, 0, -1));
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->submeshes = {{0, 1, 2, 0, 2, 3}};
  return m;
}

inline GameObject* AddMesh(const char* name, MeshPtr mesh, MaterialPtr material, Vector3 position,
                           Vector3 euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles(euler);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
  return go;
}

// Only the position is set, so the camera keeps its default view along +z and belongs at negative
// z.
inline Camera* AddCamera(Vector3 position, Color background = Color::Bytes(30, 40, 60)) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition(position);
  Camera* cam = go->AddComponent<Camera>();
  cam->backgroundColor = background;
  return cam;
}

inline Light* AddKeyLight(Vector3 euler, float intensity = 1) {
  GameObject* go = GameObject::Create("Key Light");
  go->transform().SetEulerAngles(euler);
  Light* l = go->AddComponent<Light>();
  l->intensity = intensity;
  return l;
}

// Callers may keep the pointer and repaint the image later.
inline TexturePtr SolidTexture(Color c, int size = 4) {
  auto t = std::make_shared<Texture2D>();
  t->image.Resize(size, size, c);
  return t;
}

}  // namespace render_test
