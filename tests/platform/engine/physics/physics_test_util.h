// Small scene helpers for the physics tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics/physics.h"

namespace physics_test {

using namespace engine;

// A flat grid in the local xz plane from -1 to 1, facing +y, with uv = ((x + 1) / 2, (z + 1) / 2).
inline MeshPtr MakeGrid(int cells) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "grid";
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
      mesh->vertices.push_back({u * 2 - 1, 0, v * 2 - 1});
      mesh->uv.push_back({u, v});
      mesh->normals.push_back({0, 1, 0});
    }
  mesh->submeshes.resize(1);
  auto at = [cells](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Clockwise seen from above, as a left-handed engine draws front faces.
      for (uint32_t k :
           {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
        mesh->submeshes[0].push_back(k);
    }
  return mesh;
}

inline GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size,
                           bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}

inline Rigidbody* AddBody(GameObject* go, bool kinematic = false, float mass = 1) {
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetIsKinematic(kinematic);
  return body;
}

// Writes "frame:Kind:other" for every contact callback its object receives.
struct ContactLog : Component {
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision> collisions;
  void Note(const char* kind, Collider* other) {
    if (lines)
      lines->push_back(std::to_string(Time::frameCount()) + ":" + kind + ":" + other->name());
  }
  void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("Collision", c.collider);
  }
  int stays = 0;
};

}  // namespace physics_test
