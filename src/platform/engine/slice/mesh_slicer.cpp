#include "platform/engine/slice/mesh_slicer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/render/mesh_ops.h"

namespace engine {

namespace {

// Attributes of a new vertex where an edge crosses the plane.
struct CutPoint {
  Vector3 position, normal;
  Vector2 uv;
  Color color;
};

// One side of the cut, filled triangle by triangle.
struct Part {
  Mesh mesh;
  std::vector<int32_t> fromSource;  // source vertex -> this part's vertex, -1 until used
  std::vector<int32_t> fromCut;     // cut point -> this part's vertex
  std::vector<uint8_t> onPlane;     // per part vertex: lies on the plane

  uint32_t Source(const Mesh& src, uint32_t i, bool planar) {
    if (fromSource[i] < 0) {
      fromSource[i] = static_cast<int32_t>(mesh.vertices.size());
      mesh.vertices.push_back(src.vertices[i]);
      mesh.normals.push_back(i < src.normals.size() ? src.normals[i] : Vector3(0, 1, 0));
      if (!src.uv.empty()) mesh.uv.push_back(src.uv[i]);
      if (!src.colors.empty()) mesh.colors.push_back(src.colors[i]);
      onPlane.push_back(planar);
    }
    return static_cast<uint32_t>(fromSource[i]);
  }
  uint32_t Cut(const std::vector<CutPoint>& cuts, uint32_t c, bool hasUv, bool hasColor) {
    if (fromCut.size() <= c) fromCut.resize(c + 1, -1);
    if (fromCut[c] < 0) {
      fromCut[c] = static_cast<int32_t>(mesh.vertices.size());
      mesh.vertices.push_back(cuts[c].position);
      mesh.normals.push_back(cuts[c].normal);
      if (hasUv) mesh.uv.push_back(cuts[c].uv);
      if (hasColor) mesh.colors.push_back(cuts[c].color);
      onPlane.push_back(true);
    }
    return static_cast<uint32_t>(fromCut[c]);
  }
};

bool LexLess(const Vector3& a, const Vector3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

bool InsidePolygon(Vector2 p, const std::vector<Vector2>& ring) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    Vector2 a = ring[i], b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      in = !in;
  }
  return in;
}

}  // namespace

SliceResult SliceMesh(const Mesh& mesh, Vector3 planePoint, Vector3 planeNormal, int capSlot) {
  SliceResult result;
  Vector3 n = Vec3::Normalized(planeNormal);
  if (mesh.vertices.empty() || n == Vector3(0)) return result;
  const size_t vertexCount = mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == vertexCount;
  const bool hasColor = mesh.colors.size() == vertexCount;
  Bounds bounds = mesh.bounds();
  float extent = std::max({bounds.size().x, bounds.size().y, bounds.size().z, 1e-6f});
  const float eps = extent * 1e-6f;

  // Signed distances; points within eps are on the plane and join both parts.
  std::vector<float> d(vertexCount);
  std::vector<int8_t> side(vertexCount);
  bool anyAbove = false, anyBelow = false;
  size_t aboveCount = 0, belowCount = 0;
  for (size_t i = 0; i < vertexCount; ++i) {
    d[i] = glm::dot(mesh.vertices[i] - planePoint, n);
    side[i] = d[i] > eps ? 1 : (d[i] < -eps ? -1 : 0);
    aboveCount += side[i] >= 0;
    belowCount += side[i] <= 0;
  }
  for (auto& sub : mesh.submeshes)
    for (uint32_t v : sub) {
      anyAbove |= side[v] > 0;
      anyBelow |= side[v] < 0;
    }
  if (!anyAbove || !anyBelow) return result;

  const int slots = mesh.subMeshCount();
  const int cap = capSlot < 0 ? slots : capSlot;
  Part up, low;
  for (Part* p : {&up, &low}) {
    p->fromSource.assign(vertexCount, -1);
    p->mesh.submeshes.resize(std::max(slots, cap + 1));
    // Room for each side's vertices up front: growing four arrays vertex by
    // vertex, or reserving far too much, costs more than the cut itself.
    size_t room = (p == &up ? aboveCount : belowCount) + vertexCount / 8 + 64;
    p->mesh.vertices.reserve(room);
    p->mesh.normals.reserve(room);
    if (hasUv) p->mesh.uv.reserve(room);
    if (hasColor) p->mesh.colors.reserve(room);
    p->onPlane.reserve(room);
    for (int s = 0; s < slots; ++s)
      p->mesh.submeshes[s].reserve(mesh.submeshes[s].size() * room / vertexCount + 96);
  }
  up.mesh.name = mesh.name + "_upper";
  low.mesh.name = mesh.name + "_lower";

  std::vector<CutPoint> cuts;
  std::unordered_map<uint64_t, uint32_t> cutOfEdge;
  auto cutPoint = [&](uint32_t i, uint32_t j) {
    uint64_t key = (static_cast<uint64_t>(std::min(i, j)) << 32) | std::max(i, j);
    auto [it, fresh] = cutOfEdge.emplace(key, 0);
    if (fresh) {
      // Computed from the lexically smaller end so that split vertices of one
      // edge (seams, flat shading) meet at exactly the same point.
      if (LexLess(mesh.vertices[j], mesh.vertices[i])) std::swap(i, j);
      float t = d[i] / (d[i] - d[j]);
      CutPoint c;
      c.position = mesh.vertices[i] + (mesh.vertices[j] - mesh.vertices[i]) * t;
      Vector3 ni = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
      Vector3 nj = j < mesh.normals.size() ? mesh.normals[j] : Vector3(0, 1, 0);
      c.normal = Vec3::Normalized(ni + (nj - ni) * t);
      if (hasUv) c.uv = mesh.uv[i] + (mesh.uv[j] - mesh.uv[i]) * t;
      if (hasColor) c.color = Lerp(mesh.colors[i], mesh.colors[j], t);
      it->second = static_cast<uint32_t>(cuts.size());
      cuts.push_back(c);
    }
    return it->second;
  };

  // A corner of a piece: a source vertex (>= 0) or a cut point (-1 - index).
  struct Corner {
    int64_t id;
  };
  auto resolve = [&](Part& part, Corner c) {
    return c.id >= 0 ? part.Source(mesh, static_cast<uint32_t>(c.id), side[c.id] == 0)
                     : part.Cut(cuts, static_cast<uint32_t>(-1 - c.id), hasUv, hasColor);
  };
  // Edges of the lower part lying in the plane; what is left after opposite
  // pairs cancel is the outline of the hole the cap must close.
  std::vector<std::pair<uint32_t, uint32_t>> lowerPlaneEdges;
  auto emit = [&](Part& part, int slot, Corner a, Corner b, Corner c) {
    uint32_t ia = resolve(part, a), ib = resolve(part, b), ic = resolve(part, c);
    part.mesh.submeshes[slot].insert(part.mesh.submeshes[slot].end(), {ia, ib, ic});
    if (&part != &low) return;
    uint32_t t[3] = {ia, ib, ic};
    for (int k = 0; k < 3; ++k)
      if (low.onPlane[t[k]] && low.onPlane[t[(k + 1) % 3]])
        lowerPlaneEdges.emplace_back(t[k], t[(k + 1) % 3]);
  };

  for (int s = 0; s < slots; ++s) {
    const auto& sub = mesh.submeshes[s];
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      uint32_t v[3] = {sub[i], sub[i + 1], sub[i + 2]};
      int8_t sv[3] = {side[v[0]], side[v[1]], side[v[2]]};
      bool above = sv[0] > 0 || sv[1] > 0 || sv[2] > 0;
      bool below = sv[0] < 0 || sv[1] < 0 || sv[2] < 0;
      Corner c0{v[0]}, c1{v[1]}, c2{v[2]};
      if (!above || !below) {
        Part* target = above ? &up : &low;
        if (!above && !below) {  // lying in the plane: it belongs to the side it faces away from
          Vector3 fn = glm::cross(mesh.vertices[v[1]] - mesh.vertices[v[0]],
                                  mesh.vertices[v[2]] - mesh.vertices[v[0]]);
          target = glm::dot(fn, n) > 0 ? &low : &up;
        }
        emit(*target, s, c0, c1, c2);
        continue;
      }
      // Rotate (keeping the winding) so corner 0 is the odd one out.
      int k = 0;
      int zeros = (sv[0] == 0) + (sv[1] == 0) + (sv[2] == 0);
      if (zeros == 1) {
        while (sv[k] != 0) ++k;
      } else {
        for (int j = 0; j < 3; ++j)
          if (sv[j] != sv[(j + 1) % 3] && sv[j] != sv[(j + 2) % 3]) k = j;
      }
      uint32_t a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
      if (zeros == 1) {  // the plane runs through corner a and edge bc
        Corner m{-1 - static_cast<int64_t>(cutPoint(b, c))};
        emit(side[b] > 0 ? up : low, s, Corner{a}, Corner{b}, m);
        emit(side[c] > 0 ? up : low, s, Corner{a}, m, Corner{c});
      } else {  // corner a alone on its side
        Corner ab{-1 - static_cast<int64_t>(cutPoint(a, b))};
        Corner ac{-1 - static_cast<int64_t>(cutPoint(a, c))};
        Part& lone = side[a] > 0 ? up : low;
        Part& pair = side[a] > 0 ? low : up;
        emit(lone, s, Corner{a}, ab, ac);
        emit(pair, s, ab, Corner{b}, Corner{c});
        emit(pair, s, ab, Corner{c}, ac);
      }
    }
  }
  if (up.mesh.triangleCount() == 0 || low.mesh.triangleCount() == 0) return result;

  // Weld the plane edges' ends by position and cancel opposite pairs.
  const float cell = extent * 4e-6f;
  std::unordered_map<uint64_t, uint32_t> weldOf;
  std::vector<Vector3> weldPos;
  std::vector<uint32_t> weldOfVertex(low.mesh.vertices.size(), UINT32_MAX);
  auto weld = [&](uint32_t vi) {
    if (weldOfVertex[vi] != UINT32_MAX) return weldOfVertex[vi];
    Vector3 q = (low.mesh.vertices[vi] - bounds.min()) / cell;
    auto bits = [](float f) { return static_cast<uint64_t>(std::lround(f)) & 0x1FFFFF; };
    uint64_t key = (bits(q.x) << 42) | (bits(q.y) << 21) | bits(q.z);
    auto [it, fresh] = weldOf.emplace(key, static_cast<uint32_t>(weldPos.size()));
    if (fresh) weldPos.push_back(low.mesh.vertices[vi]);
    return weldOfVertex[vi] = it->second;
  };
  std::unordered_map<uint64_t, int> edges;
  for (auto [a, b] : lowerPlaneEdges) {
    uint32_t wa = weld(a), wb = weld(b);
    if (wa == wb) continue;
    uint64_t back = (static_cast<uint64_t>(wb) << 32) | wa;
    if (auto it = edges.find(back); it != edges.end()) {
      if (--it->second == 0) edges.erase(it);
    } else {
      ++edges[(static_cast<uint64_t>(wa) << 32) | wb];
    }
  }
  std::unordered_map<uint32_t, std::vector<uint32_t>> next;
  for (auto& [key, count] : edges)
    for (int c = 0; c < count; ++c)
      next[static_cast<uint32_t>(key >> 32)].push_back(static_cast<uint32_t>(key));

  // Chain the outline edges into loops.
  std::vector<std::vector<uint32_t>> loops;
  for (auto& [start, outs] : next) {
    while (!outs.empty()) {
      std::vector<uint32_t> loop{start};
      uint32_t at = outs.back();
      outs.pop_back();
      while (at != start) {
        loop.push_back(at);
        auto it = next.find(at);
        if (it == next.end() || it->second.empty()) break;  // open chain: dropped
        uint32_t to = it->second.back();
        it->second.pop_back();
        at = to;
      }
      if (at == start && loop.size() >= 3) loops.push_back(std::move(loop));
    }
  }

  // Cap: the loops in the plane's own 2D frame, nested into outlines and holes.
  Vector3 tangent = Vec3::Normalized(
      glm::cross(n, std::fabs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
  Vector3 bitangent = glm::cross(n, tangent);  // cross(tangent, bitangent) == n
  std::vector<std::vector<Vector2>> rings;
  Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (auto& loop : loops) {
    std::vector<Vector2> ring;
    for (uint32_t w : loop) {
      Vector2 p(glm::dot(weldPos[w], tangent), glm::dot(weldPos[w], bitangent));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      ring.push_back(p);
    }
    rings.push_back(std::move(ring));
  }
  std::vector<int> depth(rings.size(), 0), parent(rings.size(), -1);
  std::vector<float> area(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) area[i] = std::fabs(MeshOps::SignedArea(rings[i]));
  for (size_t i = 0; i < rings.size(); ++i)
    for (size_t j = 0; j < rings.size(); ++j)
      if (i != j && area[j] > area[i] && InsidePolygon(rings[i][0], rings[j])) {
        ++depth[i];
        if (parent[i] < 0 || area[j] < area[parent[i]]) parent[i] = static_cast<int>(j);
      }
  float size = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
  for (size_t o = 0; o < rings.size(); ++o) {
    if (depth[o] % 2) continue;
    std::vector<std::vector<Vector2>> group{rings[o]};
    std::vector<const std::vector<uint32_t>*> members{&loops[o]};
    for (size_t h = 0; h < rings.size(); ++h)
      if (parent[h] == static_cast<int>(o) && depth[h] % 2) {
        group.push_back(rings[h]);
        members.push_back(&loops[h]);
      }
    std::vector<uint32_t> tris = MeshOps::Triangulate(group);
    for (Part* part : {&low, &up}) {
      bool lower = part == &low;
      uint32_t base = static_cast<uint32_t>(part->mesh.vertices.size());
      for (size_t g = 0; g < group.size(); ++g)
        for (size_t k = 0; k < group[g].size(); ++k) {
          Vector2 t = (group[g][k] - lo) / size;
          part->mesh.vertices.push_back(weldPos[(*members[g])[k]]);
          part->mesh.normals.push_back(lower ? n : -n);
          if (hasUv) part->mesh.uv.push_back(lower ? t : Vector2(1 - t.x, t.y));
          if (hasColor) part->mesh.colors.push_back(Color::White());
        }
      auto& out = part->mesh.submeshes[cap];
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Counter-clockwise in the frame faces +n: the lower part's cap.
        out.push_back(base + tris[i]);
        out.push_back(base + tris[lower ? i + 1 : i + 2]);
        out.push_back(base + tris[lower ? i + 2 : i + 1]);
      }
    }
  }
  result.hit = true;
  result.capSlot = cap;
  result.upper = std::move(up.mesh);
  result.lower = std::move(low.mesh);
  return result;
}

}  // namespace engine
