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

bool LexLess(const Vector3& a, const Vector3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

bool InsidePolygon(Vector2 p, const std::vector<Vector2>& ring) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    Vector2 a = ring[i], b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The working lists of a cut, kept from one cut to the next on each thread:
// allocating them afresh for every cut costs more than the cut itself once
// the allocator hands the pages back and has to fault them in again.
struct Scratch {
  std::vector<float> d;
  std::vector<int8_t> side;
  std::vector<CutPoint> cuts;
  std::unordered_map<uint64_t, uint32_t> cutOfEdge;
  std::vector<std::vector<uint32_t>> tris[2];
  std::vector<uint8_t> used;
  std::vector<std::pair<uint32_t, uint32_t>> lowerPlaneEdges;
  std::vector<uint32_t> remap;
};

Scratch& ScratchLists() {
  thread_local Scratch scratch;
  return scratch;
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
  Scratch& scratch = ScratchLists();
  std::vector<float>& d = scratch.d;
  std::vector<int8_t>& side = scratch.side;
  d.resize(vertexCount);
  side.resize(vertexCount);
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
  const uint32_t nv = static_cast<uint32_t>(vertexCount);

  // Pieces are first written with ids that name a source vertex (below nv) or
  // a cut point (nv and up); each part's vertices are laid out afterwards in
  // source order, which keeps the copying sequential.
  std::vector<CutPoint>& cuts = scratch.cuts;
  std::unordered_map<uint64_t, uint32_t>& cutOfEdge = scratch.cutOfEdge;
  cuts.clear();
  cutOfEdge.clear();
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
      it->second = nv + static_cast<uint32_t>(cuts.size());
      cuts.push_back(c);
    }
    return it->second;
  };
  auto position = [&](uint32_t id) { return id < nv ? mesh.vertices[id] : cuts[id - nv].position; };

  auto& tris = scratch.tris;  // [0] upper, [1] lower; per slot
  for (int p = 0; p < 2; ++p) {
    tris[p].resize(slots);
    for (auto& t : tris[p]) t.clear();
    size_t share = p == 0 ? aboveCount : belowCount;
    for (int s = 0; s < slots; ++s)
      tris[p][s].reserve(mesh.submeshes[s].size() * share / vertexCount + 96);
  }
  std::vector<uint8_t>& used = scratch.used;  // bit 0: upper part, bit 1: lower part
  used.assign(nv, 0);
  // Edges of the lower part lying in the plane; what is left after opposite
  // pairs cancel is the outline of the hole the cap must close.
  std::vector<std::pair<uint32_t, uint32_t>>& lowerPlaneEdges = scratch.lowerPlaneEdges;
  lowerPlaneEdges.clear();
  auto planar = [&](uint32_t id) { return id >= nv || side[id] == 0; };
  auto emit = [&](int part, int slot, uint32_t a, uint32_t b, uint32_t c) {
    auto& out = tris[part][slot];
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    uint8_t bit = static_cast<uint8_t>(1 << part);
    for (uint32_t id : {a, b, c})
      if (id < nv) used[id] |= bit;
    if (part == 0) return;
    if (planar(a) && planar(b)) lowerPlaneEdges.emplace_back(a, b);
    if (planar(b) && planar(c)) lowerPlaneEdges.emplace_back(b, c);
    if (planar(c) && planar(a)) lowerPlaneEdges.emplace_back(c, a);
  };

  for (int s = 0; s < slots; ++s) {
    const auto& sub = mesh.submeshes[s];
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      uint32_t v[3] = {sub[i], sub[i + 1], sub[i + 2]};
      int8_t sv[3] = {side[v[0]], side[v[1]], side[v[2]]};
      bool above = sv[0] > 0 || sv[1] > 0 || sv[2] > 0;
      bool below = sv[0] < 0 || sv[1] < 0 || sv[2] < 0;
      if (!above || !below) {
        int target = above ? 0 : 1;
        if (!above && !below) {  // lying in the plane: it belongs to the side it faces away from
          Vector3 fn = glm::cross(mesh.vertices[v[1]] - mesh.vertices[v[0]],
                                  mesh.vertices[v[2]] - mesh.vertices[v[0]]);
          target = glm::dot(fn, n) > 0 ? 1 : 0;
        }
        emit(target, s, v[0], v[1], v[2]);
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
        uint32_t m = cutPoint(b, c);
        emit(side[b] > 0 ? 0 : 1, s, a, b, m);
        emit(side[c] > 0 ? 0 : 1, s, a, m, c);
      } else {  // corner a alone on its side
        uint32_t ab = cutPoint(a, b), ac = cutPoint(a, c);
        int lone = side[a] > 0 ? 0 : 1;
        emit(lone, s, a, ab, ac);
        emit(1 - lone, s, ab, b, c);
        emit(1 - lone, s, ab, c, ac);
      }
    }
  }
  for (int p = 0; p < 2; ++p) {
    size_t count = 0;
    for (auto& t : tris[p]) count += t.size();
    if (count == 0) return result;
  }

  // Each part: its source vertices in order, then every cut point (each is a
  // corner of pieces on both sides), then the triangles renumbered.
  Mesh parts[2];
  std::vector<uint32_t>& remap = scratch.remap;
  remap.resize(nv + cuts.size());
  for (int p = 0; p < 2; ++p) {
    Mesh& m = parts[p];
    m.name = mesh.name + (p == 0 ? "_upper" : "_lower");
    const uint8_t bit = static_cast<uint8_t>(1 << p);
    const bool hasNormals = mesh.normals.size() == vertexCount;
    uint32_t count = 0;
    for (uint32_t i = 0; i < nv; ++i)
      if (used[i] & bit) remap[i] = count++;
    for (size_t c = 0; c < cuts.size(); ++c) remap[nv + c] = count++;
    m.vertices.resize(count);
    m.normals.resize(count);
    if (hasUv) m.uv.resize(count);
    if (hasColor) m.colors.resize(count);
    for (uint32_t i = 0; i < nv; ++i) {
      if (!(used[i] & bit)) continue;
      uint32_t o = remap[i];
      m.vertices[o] = mesh.vertices[i];
      m.normals[o] = hasNormals ? mesh.normals[i] : Vector3(0, 1, 0);
      if (hasUv) m.uv[o] = mesh.uv[i];
      if (hasColor) m.colors[o] = mesh.colors[i];
    }
    for (size_t c = 0; c < cuts.size(); ++c) {
      uint32_t o = remap[nv + c];
      m.vertices[o] = cuts[c].position;
      m.normals[o] = cuts[c].normal;
      if (hasUv) m.uv[o] = cuts[c].uv;
      if (hasColor) m.colors[o] = cuts[c].color;
    }
    m.submeshes.resize(std::max(slots, cap + 1));
    for (int s = 0; s < slots; ++s) {
      auto& out = m.submeshes[s];
      out.resize(tris[p][s].size());
      for (size_t i = 0; i < out.size(); ++i) out[i] = remap[tris[p][s][i]];
    }
  }

  // Weld the plane edges' ends by position and cancel opposite pairs.
  const float cell = extent * 4e-6f;
  std::unordered_map<uint64_t, uint32_t> weldOf;
  std::vector<Vector3> weldPos;
  std::unordered_map<uint32_t, uint32_t> weldOfId;
  auto weld = [&](uint32_t id) {
    auto [known, first] = weldOfId.emplace(id, 0);
    if (!first) return known->second;
    Vector3 p = position(id);
    Vector3 q = (p - bounds.min()) / cell;
    auto bits = [](float f) { return static_cast<uint64_t>(std::lround(f)) & 0x1FFFFF; };
    uint64_t key = (bits(q.x) << 42) | (bits(q.y) << 21) | bits(q.z);
    auto [it, fresh] = weldOf.emplace(key, static_cast<uint32_t>(weldPos.size()));
    if (fresh) weldPos.push_back(p);
    return known->second = it->second;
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
  // Out-edges per welded point, laid out flat (sorted by their start point).
  std::vector<std::pair<uint32_t, uint32_t>> outline;
  outline.reserve(edges.size());
  for (auto& [key, count] : edges)
    for (int c = 0; c < count; ++c)
      outline.emplace_back(static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key));
  std::sort(outline.begin(), outline.end());
  std::vector<uint32_t> firstOut(weldPos.size() + 1, 0);
  for (auto& e : outline) ++firstOut[e.first + 1];
  for (size_t i = 1; i < firstOut.size(); ++i) firstOut[i] += firstOut[i - 1];
  std::vector<uint32_t> nextOut(firstOut.begin(), firstOut.end() - 1);  // first unused out-edge
  auto takeOut = [&](uint32_t from, uint32_t& to) {
    if (nextOut[from] >= firstOut[from + 1]) return false;
    to = outline[nextOut[from]++].second;
    return true;
  };

  // Chain the outline edges into loops.
  std::vector<std::vector<uint32_t>> loops;
  for (uint32_t start = 0; start < weldPos.size(); ++start) {
    uint32_t at;
    while (takeOut(start, at)) {
      std::vector<uint32_t> loop{start};
      while (at != start) {
        loop.push_back(at);
        if (!takeOut(at, at)) break;  // an open chain: dropped
      }
      if (at == start && loop.size() >= 3) loops.push_back(std::move(loop));
    }
  }

  // Cap: the loops in the plane's own 2D frame, nested into outlines and holes.
  Vector3 tangent =
      Vec3::Normalized(glm::cross(n, std::fabs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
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
    for (Mesh* part : {&parts[1], &parts[0]}) {
      bool lower = part == &parts[1];
      uint32_t base = static_cast<uint32_t>(part->vertices.size());
      for (size_t g = 0; g < group.size(); ++g)
        for (size_t k = 0; k < group[g].size(); ++k) {
          Vector2 t = (group[g][k] - lo) / size;
          part->vertices.push_back(weldPos[(*members[g])[k]]);
          part->normals.push_back(lower ? n : -n);
          if (hasUv) part->uv.push_back(lower ? t : Vector2(1 - t.x, t.y));
          if (hasColor) part->colors.push_back(Color::White());
        }
      auto& out = part->submeshes[cap];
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
  result.upper = std::move(parts[0]);
  result.lower = std::move(parts[1]);
  return result;
}

}  // namespace engine
