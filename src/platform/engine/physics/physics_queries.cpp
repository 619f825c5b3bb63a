// Ray casts and overlap queries on the physics world, and what a hit tells.
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/physics/physics_internal.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/raycast_hit.h"

namespace engine {

using namespace detail;

GameObject* RaycastHit::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// Prefers the body's transform, so a hit on a child collider leads to the body's object here,
// while gameObject() gives the collider's own.
Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  if (Rigidbody* body = rigidbody()) return &body->transform();
  return &collider->transform();
}

namespace {

// Rays of unlimited length stop here; longer rays lose precision in Bullet.
constexpr float kMaxRayLength = 10000.0f;

// Layer n is bit n of the mask: with the mask ~4, layer 2 shifts to an even number and is refused.
// The range check comes first because shifting by 32 or more is undefined.
bool Accepts(const Collider* c, int layerMask, bool triggers) {
  if (c->isTrigger() && !triggers) return false;
  int layer = c->gameObject()->layer();
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

// Looks at the shape actually built, so a MeshCollider that uses its hull gives false.
bool IsTriangleMesh(const Collider* c) {
  const auto& s = PhysicsAccess::State(c);
  return s.shape && s.shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

struct RawHit {
  Collider* collider = nullptr;
  // Share of the ray's length, 0 at the origin and 1 at the end.
  float fraction = 1;
  btVector3 normal{0, 1, 0};
  int triangle = -1;
  Rigidbody* ambiguousIn =
      nullptr;  // a body with several triangle meshes: which one is found later
};

// Collects hits as Bullet reports them. The triangle index lives only inside
// addSingleResult, so it is copied out here.
struct RayCollector : btCollisionWorld::RayResultCallback {
  int layerMask = ~0;
  bool triggers = true;
  bool all = false;
  std::vector<RawHit> hits;

  // A body always passes, since layer and trigger flag belong to its single colliders;
  // addSingleResult tests those once the child is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kColliderObject)
      return Accepts(static_cast<const Collider*>(object->getUserPointer()), layerMask, triggers);
    return object->getUserIndex() == kBodyObject;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_collisionObject;
    const btCollisionWorld::LocalShapeInfo* info = r.m_localShapeInfo;
    RawHit hit;
    if (object->getUserIndex() == kColliderObject) {
      hit.collider = static_cast<Collider*>(object->getUserPointer());
      if (info && IsTriangleMesh(hit.collider)) hit.triangle = info->m_triangleIndex;
    } else if (object->getUserIndex() == kBodyObject) {
      auto* body = static_cast<Rigidbody*>(object->getUserPointer());
      if (info && info->m_shapePart < 0) {
        hit.collider = ColliderOf(object, info->m_triangleIndex);  // a compound child
      } else if (info) {
        // A triangle of some mesh child; the compound does not say which.
        hit.triangle = info->m_triangleIndex;
        // The first mesh stands in for the hit. With two or more, the body is noted as well, and
        // Finish tries the triangle index on each mesh.
        int meshes = 0;
        for (Collider* c : PhysicsAccess::State(body).solids)
          if (IsTriangleMesh(c)) {
            if (!hit.collider) hit.collider = c;
            ++meshes;
          }
        if (meshes > 1) hit.ambiguousIn = body;
      } else {
        hit.collider = ColliderOf(object, -1);
      }
    }
    // Returning the unchanged fraction leaves the ray at its length, so a refused collider does
    // not hide what lies behind it.
    if (!hit.collider || !Accepts(hit.collider, layerMask, triggers)) return m_closestHitFraction;
    hit.fraction = r.m_hitFraction;
    hit.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The closest fraction stays untouched here, otherwise Bullet would skip everything beyond the
    // first hit.
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    if (hits.empty() || hit.fraction < hits[0].fraction) hits.assign(1, hit);
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = object;
    return r.m_hitFraction;
  }
};

// The nearest triangle of a mesh along a local ray, when the shape hit was its hull.
struct TriangleFinder : btTriangleRaycastCallback {
  int triangle = -1;
  TriangleFinder(const btVector3& from, const btVector3& to)
      : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3&, btScalar fraction, int, int index) override {
    if (fraction < m_hitFraction) triangle = index;
    // The returned fraction becomes the new limit, so the search narrows to the nearest triangle.
    return fraction;
  }
};

// Ray against a triangle (both sides), in double: distance along the ray and
// the weights of corners 1 and 2.
bool IntersectTriangle(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& a,
                       const glm::dvec3& b, const glm::dvec3& c, double& t, double& u, double& v,
                       bool& inside) {
  // Solves o + t*d = a + u*e1 + v*e2. For corners (0,0,0), (1,0,0), (0,1,0) and a ray from
  // (0.25,0.5,-2) along (0,0,1), det is -1 and the result is u = 0.25, v = 0.5, t = 2.
  glm::dvec3 e1 = b - a, e2 = c - a;
  glm::dvec3 p = glm::cross(d, e2);
  double det = glm::dot(e1, p);
  // The ray runs parallel to the triangle, or the triangle has no area, as with the broken ones
  // EnsureData collapses to a point.
  if (std::fabs(det) < 1e-18) return false;
  double inv = 1.0 / det;
  glm::dvec3 s = o - a;
  u = glm::dot(s, p) * inv;
  glm::dvec3 q = glm::cross(s, e1);
  v = glm::dot(d, q) * inv;
  t = glm::dot(e2, q) * inv;
  const double eps = 1e-5;
  // A miss still returns true with its numbers filled in; the caller decides whether being outside
  // matters.
  inside = u >= -eps && v >= -eps && u + v <= 1 + eps && t >= -1e-4;
  return true;
}

struct TriangleHit {
  double t, u, v;
  bool inside;
};

// False when the mesh has no data, when the index is out of range (-1 if a search found nothing),
// or when the ray is parallel.
bool HitTriangle(MeshCollider* mesh, int triangle, const glm::dvec3& o, const glm::dvec3& d,
                 TriangleHit& out) {
  MeshShapeData* data = mesh->shapeData();
  if (!data || triangle < 0 || static_cast<size_t>(triangle) >= data->triangleCount()) return false;
  const int* idx = &data->indices[static_cast<size_t>(triangle) * 3];
  return IntersectTriangle(o, d, glm::dvec3(data->positions[idx[0]]),
                           glm::dvec3(data->positions[idx[1]]), glm::dvec3(data->positions[idx[2]]),
                           out.t, out.u, out.v, out.inside);
}

// Starts from Bullet's hit and, for mesh colliders, refines it with the exact triangle, its corner
// weights, uv and face normal. The ray's direction must have unit length, as distances are taken
// along it.
RaycastHit Finish(const Ray& ray, float length, const RawHit& raw) {
  RaycastHit hit;
  hit.collider = raw.collider;
  hit.distance = raw.fraction * length;
  hit.point = ray.origin + ray.direction * hit.distance;
  hit.normal = Vec3::Normalized(FromBt(raw.normal));

  std::vector<MeshCollider*> candidates;
  if (raw.ambiguousIn) {
    for (Collider* c : PhysicsAccess::State(raw.ambiguousIn).solids)
      if (IsTriangleMesh(c)) candidates.push_back(static_cast<MeshCollider*>(c));
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(raw.collider)) {
    candidates.push_back(mesh);
  }
  if (candidates.empty()) return hit;

  // In the mesh's own space a ray stays a ray with the same parameter, so the
  // distance, the corner weights and the uv all come out of one intersection.
  MeshCollider* best = nullptr;
  int bestTriangle = -1;
  TriangleHit bestHit{};
  glm::dmat4 bestToWorld(1.0);
  for (MeshCollider* mesh : candidates) {
    MeshShapeData* data = mesh->shapeData();
    if (!data) continue;
    glm::dmat4 toWorld(mesh->transform().localToWorldMatrix());
    glm::dmat4 toLocal = glm::inverse(toWorld);
    glm::dvec3 o(toLocal * glm::dvec4(glm::dvec3(ray.origin), 1));
    // The direction is deliberately not normalized again, so t stays a world distance. At scale 2,
    // a point 6 away is 3 away locally, the direction has length 0.5, and t is 3 / 0.5 = 6.
    glm::dvec3 d(toLocal * glm::dvec4(glm::dvec3(ray.direction), 0));
    int triangle = raw.triangle;
    if (triangle < 0 && data->Bvh()) {
      // The hull was hit: look for the triangle under it.
      glm::dvec3 end = o + d * static_cast<double>(length);
      TriangleFinder finder(btVector3(o.x, o.y, o.z), btVector3(end.x, end.y, end.z));
      data->Bvh()->performRaycast(&finder, finder.m_from, finder.m_to);
      triangle = finder.triangle;
    }
    TriangleHit th{};
    if (!HitTriangle(mesh, triangle, o, d, th)) continue;
    // Bullet's own triangle is taken as it is (a ray along an edge may land a
    // hair outside it); a triangle found by searching must contain the point.
    if (!th.inside && (raw.triangle < 0 || raw.ambiguousIn)) continue;
    // Picks the mesh whose distance agrees best with Bullet's, not the nearest one. If Bullet hit
    // at 5, a candidate at 5.0001 beats one at 3, which merely has a triangle with the same index.
    if (best && std::fabs(th.t - hit.distance) >= std::fabs(bestHit.t - hit.distance)) continue;
    best = mesh;
    bestTriangle = triangle;
    bestHit = th;
    bestToWorld = toWorld;
  }
  // The ray can cross a hull where the mesh has no triangle, such as over a hollow; the plain hull
  // hit is returned then.
  if (!best) return hit;

  MeshShapeData* data = best->shapeData();
  const int* idx = &data->indices[static_cast<size_t>(bestTriangle) * 3];
  double w0 = 1 - bestHit.u - bestHit.v;
  hit.collider = best;
  hit.triangleIndex = bestTriangle;
  hit.barycentricCoordinate = Vector3(w0, bestHit.u, bestHit.v);
  // A hit on a hull keeps the hull's distance and point, although triangle, weights and uv come
  // from the mesh surface below it.
  if (raw.triangle >= 0 || raw.ambiguousIn) {
    hit.distance = static_cast<float>(bestHit.t);
    hit.point = ray.origin + ray.direction * hit.distance;
  }
  if (!data->uv.empty())
    hit.textureCoord = data->uv[idx[0]] * static_cast<float>(w0) +
                       data->uv[idx[1]] * static_cast<float>(bestHit.u) +
                       data->uv[idx[2]] * static_cast<float>(bestHit.v);
  // The normal is computed from the corners in world space, so uneven or mirrored scale needs no
  // special handling. It is turned against the ray because triangles are hit from both sides, and
  // one without area keeps Bullet's normal.
  glm::dvec3 a(bestToWorld * glm::dvec4(glm::dvec3(data->positions[idx[0]]), 1));
  glm::dvec3 b(bestToWorld * glm::dvec4(glm::dvec3(data->positions[idx[1]]), 1));
  glm::dvec3 c(bestToWorld * glm::dvec4(glm::dvec3(data->positions[idx[2]]), 1));
  glm::dvec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, glm::dvec3(ray.direction)) > 0) n = -n;
  if (glm::length(n) > 0) hit.normal = Vector3(glm::normalize(n));
  return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  if (autoSyncTransforms)
    SyncPoses();
  else
    Flush();
  Ray r{ray.origin, Vec3::Normalized(ray.direction)};
  // Written as a negation so that NaN is refused too. The caller's hit is left as it was on every
  // false return.
  if (!(maxDistance > 0) || r.direction == Vector3(0)) return false;
  // The default infinite distance becomes 10000 here, which keeps the end point and fraction *
  // length finite.
  float length = std::min(maxDistance, kMaxRayLength);
  RayCollector collector;
  collector.layerMask = layerMask;
  collector.triggers = UsesTriggers(triggers);
  world_->rayTest(ToBt(r.origin), ToBt(r.GetPoint(length)), collector);
  if (collector.hits.empty()) return false;
  hit = Finish(r, length, collector.hits[0]);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  if (autoSyncTransforms)
    SyncPoses();
  else
    Flush();
  std::vector<RaycastHit> out;
  Ray r{ray.origin, Vec3::Normalized(ray.direction)};
  if (!(maxDistance > 0) || r.direction == Vector3(0)) return out;
  float length = std::min(maxDistance, kMaxRayLength);
  RayCollector collector;
  collector.all = true;
  collector.layerMask = layerMask;
  collector.triggers = UsesTriggers(triggers);
  world_->rayTest(ToBt(r.origin), ToBt(r.GetPoint(length)), collector);

  // Bullet reports in no order, and a ray through an edge shared by two
  // triangles hits both: keep each collider's nearest hit, nearest first.
  auto& hits = collector.hits;
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    // Equal fractions are ordered by instance id, so the result does not depend on the order in
    // which Bullet reported them.
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  std::vector<const Collider*> seen;
  for (const RawHit& raw : hits) {
    // The hits are sorted by now, so the first one met for a collider is its nearest.
    if (std::find(seen.begin(), seen.end(), raw.collider) != seen.end()) continue;
    seen.push_back(raw.collider);
    out.push_back(Finish(r, length, raw));
  }
  // Exact triangle distances can reorder hits that Bullet put a hair apart.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (autoSyncTransforms)
    SyncPoses();
  else
    Flush();
  struct Overlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;
    // Takes every object, whatever its group; layers and triggers are checked after the test, per
    // collider.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet can also report points that are still apart, with a positive distance; touching (0)
      // and penetrating (negative) ones count.
      if (cp.getDistance() > 0) return 0;
      // The probe may be on either side of the pair. The wrapper overload walks up the shape
      // chain, so a child of a body's compound resolves to its own collider.
      Collider* c = ColliderOf(w0->getCollisionObject() == probe ? w1 : w0);
      if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      return 0;
    }
  };
  // A zero or negative radius becomes a tiny sphere, which makes the query a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Overlap overlap;
  overlap.probe = &probe;
  // The probe is only tested against the world and not added to it, so both it and its shape can
  // live on the stack.
  world_->contactTest(&probe, overlap);
  std::vector<Collider*> out;
  bool withTriggers = UsesTriggers(triggers);
  for (Collider* c : overlap.found)
    if (Accepts(c, layerMask, withTriggers)) out.push_back(c);
  return out;
}

}  // namespace engine
