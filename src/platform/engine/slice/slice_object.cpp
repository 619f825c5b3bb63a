/*
 * Cuts a game object's mesh by a world-space plane and builds two new objects from the halves.
 * SliceObject moves the plane into mesh space, lets SliceMesh cut, and calls MakePiece once per
 * half; a missing target, mesh or hit returns before anything is created. Both pieces are built
 * between BeginBuild and EndBuild, and velocities are passed on after that. The original is at
 * most deactivated, as the last step.
 */
#include "platform/engine/slice/slice_object.h"

#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/primitive_colliders.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/slice/mesh_slicer.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

GameObject* MakePiece(GameObject* original, Mesh part, const std::string& suffix,
                      const std::vector<MaterialPtr>& materials, const Rigidbody* body,
                      SliceCollider kind) {
  Transform& from = original->transform();
  // Re-centre the part on its own middle so the piece's body turns about it.
  Vector3 centre = part.bounds().center;
  // The piece's position undoes this shift: with centre (2,0,0), a vertex at (3,0,0) becomes
  // (1,0,0) and the piece sits where the source put (2,0,0), so under the same parent, rotation
  // and scale the surface stays in place.
  for (auto& v : part.vertices) v -= centre;
  part.MarkChanged();
  auto mesh = std::make_shared<Mesh>(std::move(part));

  GameObject* piece = GameObject::Create(original->name() + suffix, original->parent());
  piece->SetLayer(original->layer());
  piece->SetTag(original->tag());
  Transform& t = piece->transform();
  t.SetLocalRotation(from.localRotation());
  t.SetLocalScale(from.localScale());
  t.SetPosition(from.TransformPoint(centre));

  piece->AddComponent<MeshFilter>()->mesh = mesh;
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->materials = materials;
  if (auto* source = original->GetComponent<MeshRenderer>())
    renderer->castShadows = source->castShadows;
  if (kind == SliceCollider::Box) {
    piece->AddComponent<BoxCollider>();  // fits the part's bounds when it wakes
  } else {
    auto* collider = piece->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    collider->SetConvex(true);
  }
  // A piece gets a Rigidbody even if the source has none, and then keeps its defaults. A source's
  // mass goes to each piece in full.
  auto* rb = piece->AddComponent<Rigidbody>();
  if (body) {
    rb->SetMass(body->mass());
    rb->SetDrag(body->drag());
    rb->SetAngularDrag(body->angularDrag());
    rb->SetUseGravity(body->useGravity());
    rb->SetConstraints(body->constraints());
    rb->SetIsKinematic(body->isKinematic());
  }
  return piece;
}

}  // namespace

SlicedObject SliceObject(GameObject* target, Vector3 planePointWorld, Vector3 planeNormalWorld,
                         MaterialPtr capMaterial, bool hideOriginal, SliceCollider collider) {
  SlicedObject out;
  if (!target) return out;
  auto* filter = target->GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return out;
  const Transform& tr = target->transform();
  Vector3 point = tr.InverseTransformPoint(planePointWorld);
  // A plane's normal goes to local space through the transpose of the
  // local-to-world matrix.
  Vector3 normal = glm::transpose(glm::mat3(tr.localToWorldMatrix())) * planeNormalWorld;
  // SliceMesh normalises the normal, so only its direction counts: scale (2,1,1) turns (1,1,0)
  // into (2,1,0), which needs no rescaling here.
  SliceResult cut = SliceMesh(*filter->mesh, point, normal);
  if (!cut.hit) return out;

  std::vector<MaterialPtr> materials;
  if (auto* renderer = target->GetComponent<MeshRenderer>()) materials = renderer->materials;
  // One material per submesh of the source (layer-only extras are dropped),
  // then the cut face.
  materials.resize(cut.capSlot, materials.empty() ? capMaterial : materials.back());
  // With no slot passed to SliceMesh, capSlot is the source's submesh count, so this lands at that
  // index: 2 submeshes and 1 material give that material twice, then the cap's.
  materials.push_back(capMaterial);
  const Rigidbody* body = target->GetComponent<Rigidbody>();

  World& world = target->world();
  world.BeginBuild();  // the colliders read their meshes in Awake, once
                       // everything is set
  out.upper = MakePiece(target, std::move(cut.upper), "_Upper", materials, body, collider);
  out.lower = MakePiece(target, std::move(cut.lower), "_Lower", materials, body, collider);
  world.EndBuild();
  if (body && !body->isKinematic())
    for (GameObject* piece : {out.upper, out.lower}) {
      // MakePiece adds a Rigidbody to both pieces, so these lookups find one.
      piece->GetComponent<Rigidbody>()->SetVelocity(body->velocity());
      piece->GetComponent<Rigidbody>()->SetAngularVelocity(body->angularVelocity());
    }
  if (hideOriginal) target->SetActive(false);
  return out;
}

}  // namespace engine
