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

// One cut of one mesh: the sides of its vertices, the cut points, the
// triangles of both parts written with ids that name a source vertex (below
// nv) or a cut point (nv and up), and the lower part's edges in the plane.
class Cut {
 public:
  Cut(const Mesh& mesh, Vector3 planePoint, Vector3 n, float eps, Scratch& scratch)
      : mesh_(mesh),
        n_(n),
        eps_(eps),
        s_(scratch),
        nv_(static_cast<uint32_t>(mesh.vertices.size())),
        hasUv_(mesh.uv.size() == mesh.vertices.size()),
        hasColor_(mesh.colors.size() == mesh.vertices.size()),
        planePoint_(planePoint) {}

  // Signed distances; points within eps are on the plane and join both parts.
  // False when the plane does not cross the mesh.
  bool Classify() {
    const size_t vertexCount = mesh_.vertices.size();
    s_.d.resize(vertexCount);
    s_.side.resize(vertexCount);
    aboveCount_ = belowCount_ = 0;
    for (size_t i = 0; i < vertexCount; ++i) {
      s_.d[i] = glm::dot(mesh_.vertices[i] - planePoint_, n_);
      s_.side[i] = s_.d[i] > eps_ ? 1 : (s_.d[i] < -eps_ ? -1 : 0);
      aboveCount_ += s_.side[i] >= 0;
      belowCount_ += s_.side[i] <= 0;
    }
    bool anyAbove = false, anyBelow = false;
    for (auto& sub : mesh_.submeshes)
      for (uint32_t v : sub) {
        anyAbove |= s_.side[v] > 0;
        anyBelow |= s_.side[v] < 0;
      }
    return anyAbove && anyBelow;
  }

  // Every triangle to its part, those across the plane split at cut points.
  // False when either part is left without triangles.
  bool SplitTriangles() {
    const int slots = mesh_.subMeshCount();
    const size_t vertexCount = mesh_.vertices.size();
    s_.cuts.clear();
    s_.cutOfEdge.clear();
    for (int p = 0; p < 2; ++p) {
      s_.tris[p].resize(slots);
      for (auto& t : s_.tris[p]) t.clear();
      size_t share = p == 0 ? aboveCount_ : belowCount_;
      for (int s = 0; s < slots; ++s)
        s_.tris[p][s].reserve(mesh_.submeshes[s].size() * share / vertexCount + 96);
    }
    s_.used.assign(nv_, 0);
    s_.lowerPlaneEdges.clear();
    for (int s = 0; s < slots; ++s) {
      const auto& sub = mesh_.submeshes[s];
      for (size_t i = 0; i + 2 < sub.size(); i += 3)
        SplitTriangle(s, sub[i], sub[i + 1], sub[i + 2]);
    }
    for (int p = 0; p < 2; ++p) {
      size_t count = 0;
      for (auto& t : s_.tris[p]) count += t.size();
      if (count == 0) return false;
    }
    return true;
  }

  // Part p (0 upper, 1 lower): its source vertices in order, then every cut
  // point (each is a corner of pieces on both sides), then the triangles
  // renumbered, with room for the cap's slot.
  Mesh BuildPart(int p, int cap) {
    const int slots = mesh_.subMeshCount();
    const size_t vertexCount = mesh_.vertices.size();
    const auto& cuts = s_.cuts;
    std::vector<uint32_t>& remap = s_.remap;
    remap.resize(nv_ + cuts.size());
    Mesh m;
    m.name = mesh_.name + (p == 0 ? "_upper" : "_lower");
    const uint8_t bit = static_cast<uint8_t>(1 << p);
    const bool hasNormals = mesh_.normals.size() == vertexCount;
    uint32_t count = 0;
    for (uint32_t i = 0; i < nv_; ++i)
      if (s_.used[i] & bit) remap[i] = count++;
    for (size_t c = 0; c < cuts.size(); ++c) remap[nv_ + c] = count++;
    m.vertices.resize(count);
    m.normals.resize(count);
    if (hasUv_) m.uv.resize(count);
    if (hasColor_) m.colors.resize(count);
    for (uint32_t i = 0; i < nv_; ++i) {
      if (!(s_.used[i] & bit)) continue;
      uint32_t o = remap[i];
      m.vertices[o] = mesh_.vertices[i];
      m.normals[o] = hasNormals ? mesh_.normals[i] : Vector3(0, 1, 0);
      if (hasUv_) m.uv[o] = mesh_.uv[i];
      if (hasColor_) m.colors[o] = mesh_.colors[i];
    }
    for (size_t c = 0; c < cuts.size(); ++c) {
      uint32_t o = remap[nv_ + c];
      m.vertices[o] = cuts[c].position;
      m.normals[o] = cuts[c].normal;
      if (hasUv_) m.uv[o] = cuts[c].uv;
      if (hasColor_) m.colors[o] = cuts[c].color;
    }
    m.submeshes.resize(std::max(slots, cap + 1));
    for (int s = 0; s < slots; ++s) {
      auto& out = m.submeshes[s];
      out.resize(s_.tris[p][s].size());
      for (size_t i = 0; i < out.size(); ++i) out[i] = remap[s_.tris[p][s][i]];
    }
    return m;
  }

  Vector3 Position(uint32_t id) const {
    return id < nv_ ? mesh_.vertices[id] : s_.cuts[id - nv_].position;
  }
  // Edges of the lower part lying in the plane; what is left after opposite
  // pairs cancel is the outline of the hole the cap must close.
  const std::vector<std::pair<uint32_t, uint32_t>>& lowerPlaneEdges() const {
    return s_.lowerPlaneEdges;
  }
  bool hasUv() const { return hasUv_; }
  bool hasColor() const { return hasColor_; }

 private:
  uint32_t CutPointOf(uint32_t i, uint32_t j) {
    uint64_t key = (static_cast<uint64_t>(std::min(i, j)) << 32) | std::max(i, j);
    auto [it, fresh] = s_.cutOfEdge.emplace(key, 0);
    if (!fresh) return it->second;
    // Computed from the lexically smaller end so that split vertices of one
    // edge (seams, flat shading) meet at exactly the same point.
    if (LexLess(mesh_.vertices[j], mesh_.vertices[i])) std::swap(i, j);
    const auto& d = s_.d;
    float t = d[i] / (d[i] - d[j]);
    CutPoint c;
    c.position = mesh_.vertices[i] + (mesh_.vertices[j] - mesh_.vertices[i]) * t;
    Vector3 ni = i < mesh_.normals.size() ? mesh_.normals[i] : Vector3(0, 1, 0);
    Vector3 nj = j < mesh_.normals.size() ? mesh_.normals[j] : Vector3(0, 1, 0);
    c.normal = Vec3::Normalized(ni + (nj - ni) * t);
    if (hasUv_) c.uv = mesh_.uv[i] + (mesh_.uv[j] - mesh_.uv[i]) * t;
    if (hasColor_) c.color = Lerp(mesh_.colors[i], mesh_.colors[j], t);
    it->second = nv_ + static_cast<uint32_t>(s_.cuts.size());
    s_.cuts.push_back(c);
    return it->second;
  }

  bool Planar(uint32_t id) const { return id >= nv_ || s_.side[id] == 0; }

  void Emit(int part, int slot, uint32_t a, uint32_t b, uint32_t c) {
    auto& out = s_.tris[part][slot];
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    uint8_t bit = static_cast<uint8_t>(1 << part);
    for (uint32_t id : {a, b, c})
      if (id < nv_) s_.used[id] |= bit;
    if (part == 0) return;
    if (Planar(a) && Planar(b)) s_.lowerPlaneEdges.emplace_back(a, b);
    if (Planar(b) && Planar(c)) s_.lowerPlaneEdges.emplace_back(b, c);
    if (Planar(c) && Planar(a)) s_.lowerPlaneEdges.emplace_back(c, a);
  }

  void SplitTriangle(int s, uint32_t v0, uint32_t v1, uint32_t v2) {
    const auto& side = s_.side;
    uint32_t v[3] = {v0, v1, v2};
    int8_t sv[3] = {side[v0], side[v1], side[v2]};
    bool above = sv[0] > 0 || sv[1] > 0 || sv[2] > 0;
    bool below = sv[0] < 0 || sv[1] < 0 || sv[2] < 0;
    if (!above || !below) {
      int target = above ? 0 : 1;
      if (!above && !below) {  // lying in the plane: it belongs to the side it faces away from
        Vector3 fn = glm::cross(mesh_.vertices[v1] - mesh_.vertices[v0],
                                mesh_.vertices[v2] - mesh_.vertices[v0]);
        target = glm::dot(fn, n_) > 0 ? 1 : 0;
      }
      Emit(target, s, v0, v1, v2);
      return;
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
      uint32_t m = CutPointOf(b, c);
      Emit(side[b] > 0 ? 0 : 1, s, a, b, m);
      Emit(side[c] > 0 ? 0 : 1, s, a, m, c);
    } else {  // corner a alone on its side
      uint32_t ab = CutPointOf(a, b), ac = CutPointOf(a, c);
      int lone = side[a] > 0 ? 0 : 1;
      Emit(lone, s, a, ab, ac);
      Emit(1 - lone, s, ab, b, c);
      Emit(1 - lone, s, ab, c, ac);
    }
  }

  const Mesh& mesh_;
  Vector3 n_;
  float eps_;
  Scratch& s_;
  uint32_t nv_;
  bool hasUv_, hasColor_;
  Vector3 planePoint_;
  size_t aboveCount_ = 0, belowCount_ = 0;
};

// The outline of the cut's hole: the plane edges' ends welded by position,
// opposite pairs cancelled, and what is left chained into closed loops of
// welded points (open chains are dropped).
struct Outline {
  std::vector<Vector3> points;               // welded positions
  std::vector<std::vector<uint32_t>> loops;  // indices into points
};

Outline OutlineOf(const Cut& cut, const Bounds& bounds, float extent) {
  Outline result;
  const float cell = extent * 4e-6f;
  std::unordered_map<uint64_t, uint32_t> weldOf;
  std::vector<Vector3>& weldPos = result.points;
  std::unordered_map<uint32_t, uint32_t> weldOfId;
  auto weld = [&](uint32_t id) {
    auto [known, first] = weldOfId.emplace(id, 0);
    if (!first) return known->second;
    Vector3 p = cut.Position(id);
    Vector3 q = (p - bounds.min()) / cell;
    auto bits = [](float f) { return static_cast<uint64_t>(std::lround(f)) & 0x1FFFFF; };
    uint64_t key = (bits(q.x) << 42) | (bits(q.y) << 21) | bits(q.z);
    auto [it, fresh] = weldOf.emplace(key, static_cast<uint32_t>(weldPos.size()));
    if (fresh) weldPos.push_back(p);
    return known->second = it->second;
  };
  std::unordered_map<uint64_t, int> edges;
  for (auto [a, b] : cut.lowerPlaneEdges()) {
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
  for (uint32_t start = 0; start < weldPos.size(); ++start) {
    uint32_t at;
    while (takeOut(start, at)) {
      std::vector<uint32_t> loop{start};
      while (at != start) {
        loop.push_back(at);
        if (!takeOut(at, at)) break;  // an open chain: dropped
      }
      if (at == start && loop.size() >= 3) result.loops.push_back(std::move(loop));
    }
  }
  return result;
}

// Closes both parts: the loops in the plane's own 2D frame, nested into
// outlines and holes, each outline with its holes triangulated into the cap
// slot of both parts (facing +n on the lower part, -n on the upper).
void AddCaps(const Outline& outline, Vector3 n, int cap, bool hasUv, bool hasColor, Mesh parts[2]) {
  const auto& loops = outline.loops;
  const auto& weldPos = outline.points;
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
}

}  // namespace

SliceResult SliceMesh(const Mesh& mesh, Vector3 planePoint, Vector3 planeNormal, int capSlot) {
  SliceResult result;
  Vector3 n = Vec3::Normalized(planeNormal);
  if (mesh.vertices.empty() || n == Vector3(0)) return result;
  Bounds bounds = mesh.bounds();
  float extent = std::max({bounds.size().x, bounds.size().y, bounds.size().z, 1e-6f});
  Cut cut(mesh, planePoint, n, extent * 1e-6f, ScratchLists());
  if (!cut.Classify() || !cut.SplitTriangles()) return result;

  const int cap = capSlot < 0 ? mesh.subMeshCount() : capSlot;
  Mesh parts[2] = {cut.BuildPart(0, cap), cut.BuildPart(1, cap)};
  AddCaps(OutlineOf(cut, bounds, extent), n, cap, cut.hasUv(), cut.hasColor(), parts);
  result.hit = true;
  result.capSlot = cap;
  result.upper = std::move(parts[0]);
  result.lower = std::move(parts[1]);
  return result;
}

}  // namespace engine
