/*
 * Builds, combines and measures triangle meshes, and cuts flat outlines into triangles.
 * Triangulate lays every ring's points end to end, turns the outline counter-clockwise and the
 * holes clockwise, and has BridgeHoles splice them into one ring of indices. It then clips corners
 * off a linked list held in prev and next, straight corners first. The mesh functions rewrite
 * vertices and submesh index lists in step; Merge is repeated Append, so what the earlier parts
 * put in the result decides which channels later parts can fill.
 */
#include "platform/engine/render/mesh_ops.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace engine::MeshOps {

namespace {

float Cross2(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// True when p lies inside or on triangle abc (counter-clockwise), with tolerance.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
  return Cross2(b - a, p - a) >= -eps && Cross2(c - b, p - b) >= -eps &&
         Cross2(a - c, p - c) >= -eps;
}

// Proper crossing of segments pq and rs (touching at an end does not count).
bool SegmentsCross(Vector2 p, Vector2 q, Vector2 r, Vector2 s) {
  // Each pair tells which side of one segment the other's ends lie on. A zero fails the strict
  // tests, so a bridge is not blocked by the ring edges that meet at its own ends.
  float d1 = Cross2(q - p, r - p), d2 = Cross2(q - p, s - p);
  float d3 = Cross2(s - r, p - r), d4 = Cross2(s - r, q - r);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Joins each hole to the outline by a pair of coincident edges, so the whole
// polygon becomes one ring that ear clipping can walk.
std::vector<uint32_t> BridgeHoles(const std::vector<Vector2>& pts, std::vector<uint32_t> poly,
                                  std::vector<std::vector<uint32_t>> holes) {
  auto maxX = [&](const std::vector<uint32_t>& h) {
    float m = -std::numeric_limits<float>::max();
    for (uint32_t i : h) m = std::max(m, pts[i].x);
    return m;
  };
  // Rightmost hole first. Each pass merges one hole into poly, so later holes can bridge to the
  // points of earlier ones.
  std::sort(holes.begin(), holes.end(),
            [&](const auto& a, const auto& b) { return maxX(a) > maxX(b); });
  for (size_t h = 0; h < holes.size(); ++h) {
    const auto& hole = holes[h];
    size_t mi = 0;
    for (size_t i = 1; i < hole.size(); ++i)
      if (pts[hole[i]].x > pts[hole[mi]].x) mi = i;
    Vector2 m = pts[hole[mi]];
    // Candidates nearest first; the first one whose bridge crosses no edge wins.
    std::vector<size_t> order(poly.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return glm::length(pts[poly[a]] - m) < glm::length(pts[poly[b]] - m);
    });
    auto crossesRing = [&](const std::vector<uint32_t>& ring, Vector2 v) {
      for (size_t i = 0; i < ring.size(); ++i)
        if (SegmentsCross(m, v, pts[ring[i]], pts[ring[(i + 1) % ring.size()]])) return true;
      return false;
    };
    // Falls back to the nearest ring point when every candidate is blocked, so each hole still
    // gets joined.
    size_t best = order.empty() ? 0 : order[0];
    for (size_t k : order) {
      Vector2 v = pts[poly[k]];
      bool blocked = crossesRing(poly, v);
      // Starts at h because earlier holes are already part of poly; the current hole counts too,
      // as a bridge must not cut through it.
      for (size_t o = h; o < holes.size() && !blocked; ++o) blocked = crossesRing(holes[o], v);
      if (!blocked) {
        best = k;
        break;
      }
    }
    std::vector<uint32_t> merged(poly.begin(), poly.begin() + best + 1);
    // The <= walks the hole right round and repeats its first point, and the line after repeats
    // poly[best]; those two copies form the way back over the bridge. An outline of 4 with a hole
    // of 4 becomes a ring of 4 + 4 + 2 = 10 entries, which clips into 8 triangles.
    for (size_t i = 0; i <= hole.size(); ++i) merged.push_back(hole[(mi + i) % hole.size()]);
    merged.push_back(poly[best]);
    merged.insert(merged.end(), poly.begin() + best + 1, poly.end());
    poly = std::move(merged);
  }
  return poly;
}

}  // namespace

float SignedArea(std::span<const Vector2> ring) {
  float a = 0;
  // Shoelace sum, with the modulo closing the ring. A counter-clockwise unit square sums to 2 and
  // returns 1; an empty ring returns 0.
  for (size_t i = 0; i < ring.size(); ++i) a += Cross2(ring[i], ring[(i + 1) % ring.size()]);
  return a * 0.5f;
}

std::vector<uint32_t> Triangulate(const std::vector<std::vector<Vector2>>& rings) {
  std::vector<uint32_t> out;
  if (rings.empty() || rings[0].size() < 3) return out;
  std::vector<Vector2> pts;
  std::vector<std::vector<uint32_t>> idx;
  for (auto& ring : rings) {
    std::vector<uint32_t> r;
    for (auto& p : ring) {
      r.push_back(static_cast<uint32_t>(pts.size()));
      pts.push_back(p);
    }
    idx.push_back(std::move(r));
  }
  // Outline counter-clockwise, holes clockwise.
  if (SignedArea(rings[0]) < 0) std::reverse(idx[0].begin(), idx[0].end());
  std::vector<std::vector<uint32_t>> holes;
  for (size_t i = 1; i < rings.size(); ++i) {
    // A skipped hole's points stay in pts, so the indices returned still match the rings laid end
    // to end.
    if (rings[i].size() < 3) continue;
    if (SignedArea(rings[i]) > 0) std::reverse(idx[i].begin(), idx[i].end());
    holes.push_back(std::move(idx[i]));
  }
  std::vector<uint32_t> poly = BridgeHoles(pts, std::move(idx[0]), std::move(holes));

  Vector2 lo = pts[0], hi = pts[0];
  for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  float scale = std::max(hi.x - lo.x, hi.y - lo.y);
  // Cross products grow with length squared, so the tolerance does too: an outline 10 units across
  // gets 1e-7.
  float eps = scale * scale * 1e-9f;

  size_t n = poly.size();
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  // Only reflex corners (collinear ones included) can lie inside an ear, and
  // clipping never makes a corner reflex, so a shrinking list of them is all an
  // ear test has to look at: convex cross-sections clip in linear time.
  auto reflexAt = [&](size_t i) {
    Vector2 p = pts[poly[i]];
    return Cross2(p - pts[poly[prev[i]]], pts[poly[next[i]]] - p) <= eps;
  };
  std::vector<uint8_t> reflex(n, 0), removed(n, 0);
  std::vector<size_t> reflexList;
  // mode 0: proper ears only; 1: zero-area ears too; 2: anything (never loops forever).
  auto isEar = [&](size_t b, int mode) {
    size_t a = prev[b], c = next[b];
    Vector2 pa = pts[poly[a]], pb = pts[poly[b]], pc = pts[poly[c]];
    float area = Cross2(pb - pa, pc - pa);
    if (mode == 2) return true;
    // Mode 0 demands a clearly positive area, mode 1 also lets through areas within eps of zero,
    // and both refuse a clockwise corner.
    if (mode == 0 ? area <= eps : area < -eps) return false;
    if (area <= eps) return true;  // zero-area ear: nothing can lie strictly inside
    for (size_t p : reflexList) {
      if (removed[p] || !reflex[p] || p == a || p == b || p == c) continue;
      Vector2 q = pts[poly[p]];
      // Bridging puts the same point in the ring twice under different positions. Without this
      // comparison by value, a twin of one of the ear's own corners would block it.
      if (q == pa || q == pb || q == pc) continue;
      if (InTriangle(q, pa, pb, pc, eps)) return false;
    }
    return true;
  };
  size_t remaining = n, cur = 0, misses = 0;
  int mode = 0;
  // The outline has at least 3 points and bridging only adds more, so n - 2 cannot wrap.
  out.reserve((n - 2) * 3);
  // Straight runs first: a corner in line with its neighbours is a zero-area
  // ear; clipping it keeps the outline's every point (no T-junctions at a cut
  // face) and leaves the proper ears a short list of truly reflex corners.
  for (size_t steps = 0; steps < 2 * n && remaining > 3; ++steps) {
    size_t a = prev[cur], c = next[cur];
    Vector2 pa = pts[poly[a]], pb = pts[poly[cur]], pc = pts[poly[c]];
    // The cross product is both edge lengths times the sine of the turn, so scaling by the lengths
    // makes this a test of angle alone; eps takes over for very short edges.
    float straight = 1e-5f * glm::length(pb - pa) * glm::length(pc - pb);  // sine below 1e-5
    if (std::fabs(Cross2(pb - pa, pc - pb)) <= std::max(straight, eps)) {
      out.insert(out.end(), {poly[a], poly[cur], poly[c]});
      next[a] = c;
      prev[c] = a;
      removed[cur] = 1;
      --remaining;
      // Steps back, because removing cur changed the turn at a, which may now be straight as well.
      cur = a;
    } else {
      cur = c;
    }
  }
  // Runs after the straight pass since reflexAt reads prev and next, which that pass has relinked.
  for (size_t i = 0; i < n; ++i)
    if (!removed[i] && (reflex[i] = reflexAt(i))) reflexList.push_back(i);
  while (remaining > 3) {
    if (isEar(cur, mode)) {
      out.insert(out.end(), {poly[prev[cur]], poly[cur], poly[next[cur]]});
      size_t a = prev[cur], c = next[cur];
      next[a] = c;
      prev[c] = a;
      removed[cur] = 1;
      // Only corners marked reflex need another look. One that turns convex stays in reflexList,
      // and isEar passes over it by its flag.
      if (reflex[a]) reflex[a] = reflexAt(a);
      if (reflex[c]) reflex[c] = reflexAt(c);
      --remaining;
      cur = a;
      misses = 0;
      mode = 0;
    } else {
      cur = next[cur];
      // A full lap without an ear loosens the test by one mode. Any clip resets it to 0, so the
      // looser modes are used only while the ring is stuck.
      if (++misses >= remaining) {
        misses = 0;
        mode = std::min(mode + 1, 2);
      }
    }
  }
  out.insert(out.end(), {poly[prev[cur]], poly[cur], poly[next[cur]]});
  return out;
}

void FlatShade(Mesh& mesh) {
  Mesh flat;
  flat.name = mesh.name;
  // A channel is carried over only when it has one entry per vertex; otherwise the result goes
  // without it.
  bool hasUv = mesh.uv.size() == mesh.vertices.size();
  bool hasColor = mesh.colors.size() == mesh.vertices.size();
  flat.submeshes.resize(mesh.submeshes.size());
  for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
    const auto& sub = mesh.submeshes[s];
    // Every corner becomes its own vertex: a cube of 8 vertices and 12 triangles ends with 36.
    // Trailing indices that fill no triangle are dropped.
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      Vector3 a = mesh.vertices[sub[i]], b = mesh.vertices[sub[i + 1]],
              c = mesh.vertices[sub[i + 2]];
      Vector3 n = Vec3::Normalized(glm::cross(b - a, c - a));
      for (int k = 0; k < 3; ++k) {
        uint32_t v = sub[i + k];
        flat.submeshes[s].push_back(static_cast<uint32_t>(flat.vertices.size()));
        flat.vertices.push_back(mesh.vertices[v]);
        flat.normals.push_back(n);
        if (hasUv) flat.uv.push_back(mesh.uv[v]);
        if (hasColor) flat.colors.push_back(mesh.colors[v]);
      }
    }
  }
  // Counts on from the old mesh, since flat began with a version of its own.
  flat.version = mesh.version + 1;
  mesh = std::move(flat);
}

void Append(Mesh& dst, const Mesh& src, const Matrix4x4& m, int slot) {
  uint32_t base = static_cast<uint32_t>(dst.vertices.size());
  // Keeps normals at right angles to surfaces under uneven scaling: with x doubled, a normal along
  // (1, 1, 0) turns towards (0.5, 1, 0).
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  // Both flags are read before vertices are added, while the sizes can still be compared. An empty
  // dst always starts UVs, but starts colours only if src has some; a dst with vertices and no
  // colours stays uncoloured.
  bool dstUv = dst.uv.size() == dst.vertices.size();
  bool dstColor =
      dst.vertices.empty() ? !src.colors.empty() : dst.colors.size() == dst.vertices.size();
  for (size_t i = 0; i < src.vertices.size(); ++i) {
    dst.vertices.push_back(Vector3(m * Vector4(src.vertices[i], 1.0f)));
    dst.normals.push_back(i < src.normals.size() ? Vec3::Normalized(normalMatrix * src.normals[i])
                                                 : Vector3(0, 1, 0));
    if (dstUv) dst.uv.push_back(i < src.uv.size() ? src.uv[i] : Vector2(0));
    if (dstColor) dst.colors.push_back(i < src.colors.size() ? src.colors[i] : Color::White());
  }
  for (size_t s = 0; s < src.submeshes.size(); ++s) {
    size_t target = slot >= 0 ? static_cast<size_t>(slot) : s;
    if (dst.submeshes.size() <= target) dst.submeshes.resize(target + 1);
    auto& out = dst.submeshes[target];
    const auto& in = src.submeshes[s];
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
      out.push_back(base + in[i]);
      // Mirroring reverses the winding, so the last two corners swap: with base 10, triangle 0, 1,
      // 2 is stored as 10, 12, 11.
      out.push_back(base + in[mirrored ? i + 2 : i + 1]);
      out.push_back(base + in[mirrored ? i + 1 : i + 2]);
    }
  }
  dst.MarkChanged();
}

Mesh Merge(std::span<const Part> parts) {
  Mesh out;
  for (auto& p : parts)
    if (p.mesh) Append(out, *p.mesh, p.transform, p.slot);
  return out;
}

void SetSlot(Mesh& mesh, int slot) {
  // Gathered first because assign below discards the old lists. It leaves slot + 1 submeshes, so
  // slot 2 gives two empty ones before the full one; a negative slot counts as 0.
  std::vector<uint32_t> all;
  for (auto& s : mesh.submeshes) all.insert(all.end(), s.begin(), s.end());
  mesh.submeshes.assign(static_cast<size_t>(std::max(slot, 0)) + 1, {});
  mesh.submeshes[std::max(slot, 0)] = std::move(all);
  mesh.MarkChanged();
}

void FitUv(Mesh& mesh, Vector2 lo, Vector2 hi) {
  for (auto& t : mesh.uv) t = lo + t * (hi - lo);
  mesh.MarkChanged();
}

float Volume(const Mesh& mesh) {
  double v = 0;
  for (auto& sub : mesh.submeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      // Each triangle and the origin span a tetrahedron whose signed volume is a sixth of this
      // product. Parts outside a closed mesh cancel, wherever the origin lies. Doubles limit the
      // rounding error of that cancelling.
      glm::dvec3 a = mesh.vertices[sub[i]], b = mesh.vertices[sub[i + 1]],
                 c = mesh.vertices[sub[i + 2]];
      v += glm::dot(a, glm::cross(b, c));
    }
  return static_cast<float>(v / 6.0);
}

}  // namespace engine::MeshOps
