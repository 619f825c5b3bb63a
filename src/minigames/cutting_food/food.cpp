#include "minigames/cutting_food/food.h"

#include <algorithm>

#include "minigames/cutting_food/game_stage.h"
#include "minigames/cutting_food/knife.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/slice/slice_object.h"

namespace ember::MiniGame::CutFood {

namespace {

// A plane that would leave a piece thinner than this (along the blade's
// normal) only grazes the food: no cut.
constexpr float kThinnestPiece = 0.03f;
// How far each piece moves off the cut.
constexpr float kPartGap = 0.025f;

float ThicknessAlong(engine::GameObject* piece, engine::Vector3 normal) {
  auto* filter = piece->GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) return 0;
  const engine::Transform& t = piece->transform();
  float lo = 1e30f, hi = -1e30f;
  for (const engine::Vector3& v : filter->mesh->vertices) {
    float d = glm::dot(t.TransformPoint(v), normal);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return hi - lo;
}

}  // namespace

void Food::Awake() {
  body = GetComponent<engine::Rigidbody>();
}

void Food::OnTriggerEnter(engine::Collider* other) {
  if (!other || !isCut) return;
  Knife* knife = other->GetComponentInParent<Knife>();
  if (!knife || other != knife->knifeCollider.get()) return;
  // Once the count is reached the board takes what lies on it to the bowl: a
  // piece split off then would be left behind.
  if (knife->activeStage && knife->activeStage->IsFinish()) return;
  // A piece is never cut again by the stroke that made it: the blade is still
  // in its cut face.
  if (knife->CutPass() == bornInPass_) return;
  Cut(*knife);
}

bool Food::Cut(Knife& knife) {
  if (!knife.slicePoint) return false;
  const engine::Transform& blade = knife.slicePoint->transform();
  engine::Vector3 point = blade.position(), normal = engine::Vec3::Normalized(blade.up());
  // Each piece collides as its own hull: boxes round the slices of a turned
  // food overlap their neighbours, and the heap would burst apart over the
  // bowl's rim when it drops.
  engine::SlicedObject pieces = engine::SliceObject(gameObject(), point, normal, material, false,
                                                    engine::SliceCollider::ConvexMesh);
  if (!pieces.hit()) return false;
  if (ThicknessAlong(pieces.upper, normal) < kThinnestPiece ||
      ThicknessAlong(pieces.lower, normal) < kThinnestPiece) {
    // The contacts are still being handed out: the pieces go at the end of
    // the frame, hidden at once.
    for (engine::GameObject* piece : {pieces.upper, pieces.lower}) {
      piece->SetActive(false);
      engine::Destroy(piece);
    }
    return false;
  }
  CutEffectConfig effect{cutEffect, point};
  auto* upper = pieces.upper->AddComponent<Food>();
  upper->Initialize(this, pieces.upper->transform().localPosition(), true, effect, lifeTime);
  upper->bornInPass_ = knife.CutPass();
  auto* lower = pieces.lower->AddComponent<Food>();
  lower->Initialize(this, pieces.lower->transform().localPosition(), false, effect, lifeTime);
  lower->bornInPass_ = knife.CutPass();
  // The two pieces part a little, so every slice shows.
  pieces.upper->transform().SetPosition(pieces.upper->transform().position() + normal * kPartGap);
  pieces.lower->transform().SetPosition(pieces.lower->transform().position() - normal * kPartGap);
  knife.AddCut();
  gameObject()->SetActive(false);
  return true;
}

void Food::Initialize(Food* parent, engine::Vector3 localPosition, bool cuttable,
                      const CutEffectConfig& effect, float life) {
  if (parent) {
    material = parent->material;
    cutEffect = parent->cutEffect;
    if (gameObject()->parent() != parent->gameObject()->parent())
      transform().SetParent(parent->transform().parent(), false);
  }
  transform().SetLocalPosition(localPosition);
  lifeTime = life;
  body = GetComponent<engine::Rigidbody>();
  if (body && parent && parent->body) {
    body->SetDrag(parent->body->drag());
    body->SetMass(parent->body->mass());
  }
  isCut = cuttable;
  if (!cuttable) StartCoroutine(WaitUntilCuttable());
  // The burst plays on the piece that can be cut again; the resting piece
  // would only carry a copy that never plays.
  if (!effect.effect || !cuttable) return;
  engine::GameObject* burst = engine::Instantiate(effect.effect, &transform());
  engine::Vector3 s = transform().localScale();
  burst->transform().SetPosition(effect.effectPos);
  burst->transform().SetLocalScale(engine::Vector3(
      1 / std::max(s.x, 1e-4f), 1 / std::max(s.y, 1e-4f), 1 / std::max(s.z, 1e-4f)));
  burst->transform().SetRotation(engine::Identity());
  if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
}

engine::Task Food::WaitUntilCuttable() {
  co_await engine::Seconds(lifeTime);
  isCut = true;
}

}  // namespace ember::MiniGame::CutFood
