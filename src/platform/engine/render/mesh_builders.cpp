/*
 * Builds ready-to-draw meshes from a few numbers by appending vertices and triangles to a single
 * submesh. Two shared routes do much of the work: AddGrid lays a flat grid for the box, quad and
 * plane, while Lathe spins a profile for the sphere, cylinder, capsule, cone and torus, which only
 * compute that profile and rename the result. RoundedBox and Extrusion emit their own vertices.
 * Begin must come first, since it makes the submesh that AddTriangle writes to, and Finish comes
 * last, because flat shading needs the complete triangle list.
 */
#include "platform/engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace engine::Meshes {

namespace {

constexpr float kPoleRadius = 1e-6f;  // a profile point this close to the axis is a pole

// A rectangle of texture space that one face group owns.
struct UvRect {
  Vector2 lo{0, 0}, hi{1, 1};
  // The padding is capped at a quarter of each side, so at least half of the rectangle is left and
  // it cannot turn inside out however large the pad is.
  UvRect Inset(float pad) const {
    Vector2 p(std::min(pad, (hi.x - lo.x) * 0.25f), std::min(pad, (hi.y - lo.y) * 0.25f));
    return {lo + p, hi - p};
  }
  // Clamping keeps a coordinate that rounding pushed just past 0 or 1 from landing in a
  // neighbouring island.
  Vector2 Map(Vector2 t) const { return lo + glm::clamp(t, Vector2(0), Vector2(1)) * (hi - lo); }
};

// Positions, normals and UVs grow together, so one index is valid in all three arrays. Adding to
// only one of them would shift the data of later vertices.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(uv);
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  m.submeshes[0].insert(m.submeshes[0].end(), {a, b, c});
}

Mesh Begin(const char* name) {
  Mesh m;
  m.name = name;
  m.submeshes.resize(1);
  return m;
}

Mesh Finish(Mesh m, const MeshOptions& options) {
  if (options.flatShading) MeshOps::FlatShade(m);
  m.MarkChanged();
  return m;
}

// A flat grid from `origin` spanning `right` and `up`; it faces cross(up, right),
// so the triangles (o, o+up, o+up+right) are clockwise seen from the front.
void AddGrid(Mesh& m, Vector3 origin, Vector3 right, Vector3 up, int nx, int ny, UvRect rect) {
  // The front is cross(up, right): Plane passes up = +z and right = +x and so faces +y, while Quad
  // passes up = +y and right = +x and faces -z.
  Vector3 n = Vec3::Normalized(glm::cross(up, right));
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      // Both counts must be at least 1, or this divides by zero; Plane clamps its subdivisions for
      // that reason.
      float u = static_cast<float>(i) / nx, v = static_cast<float>(j) / ny;
      AddVertex(m, origin + right * u + up * v, n, rect.Map({u, v}));
    }
  // Vertices are stored row by row with nx + 1 in each row, offset by what the mesh already holds.
  // With nx = 1, at(0, 1) is base + 2.
  auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (nx + 1) + i); };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      AddTriangle(m, at(i, j), at(i, j + 1), at(i + 1, j + 1));
      AddTriangle(m, at(i, j), at(i + 1, j + 1), at(i + 1, j));
    }
}

// The six box faces: outward normal and the axis that is "up" on the face.
struct FaceAxes {
  Vector3 normal, up;
};
constexpr FaceAxes kBoxFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

// Lays the six faces out as three columns and two rows. Face 4 gets column 1, row 1, which is u
// from 1/3 to 2/3 and v from 1/2 to 1 before the inset.
UvRect AtlasCell(int face, float pad) {
  int col = face % 3, row = face / 3;
  return UvRect{{col / 3.0f, row / 2.0f}, {(col + 1) / 3.0f, (row + 1) / 2.0f}}.Inset(pad);
}

// Grid coordinates across one axis of a rounded box face: the bevel in
// `steps` equal angles on each side, the flat middle as one span.
std::vector<float> BevelCoordinates(float half, float radius, int steps) {
  std::vector<float> side;  // from the flat edge outwards
  float flat = half - radius;
  for (int k = 1; k <= steps; ++k)
    side.push_back(flat + radius * std::tan(Mathf::PI / 4 * k / steps));
  // Set exactly rather than through tan(45°), so the outermost line lies on the box edge where the
  // neighbouring face begins.
  side.back() = half;
  std::vector<float> out;
  for (auto it = side.rbegin(); it != side.rend(); ++it) out.push_back(-*it);
  out.push_back(-flat);
  // When the radius takes up the whole half size there is no flat middle. A second line at the
  // same place would only add a strip of zero width.
  if (flat > 1e-6f) out.push_back(flat);
  out.insert(out.end(), side.begin(), side.end());
  return out;
}

}  // namespace

Mesh Box(Vector3 size, const MeshOptions& options) {
  Mesh m = Begin("Box");
  Vector3 half = size * 0.5f;
  for (int f = 0; f < 6; ++f) {
    const FaceAxes& fa = kBoxFaces[f];
    // With right = cross(normal, up), AddGrid's cross(up, right) gives the outward normal back, so
    // the face winds outwards.
    Vector3 right = glm::cross(fa.normal, fa.up);
    // The dot product with the absolute axis picks the size along that axis, even for negative
    // axes. For the top face, right is +x and up is +z, so the spans are size.x and size.z.
    Vector3 r = right * glm::dot(glm::abs(right), size);
    Vector3 u = fa.up * glm::dot(glm::abs(fa.up), size);
    Vector3 center = fa.normal * glm::dot(glm::abs(fa.normal), half);
    AddGrid(m, center - r * 0.5f - u * 0.5f, r, u, 1, 1, AtlasCell(f, options.uvPadding));
  }
  return Finish(std::move(m), options);
}

Mesh RoundedBox(Vector3 size, float radius, int segments, const MeshOptions& options) {
  Vector3 half = size * 0.5f;
  // A radius above half the shortest side would make the inner box negative, so it stops there; a
  // radius of practically zero becomes a plain Box.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (radius <= 1e-6f) return Box(size, options);
  Mesh m = Begin("RoundedBox");
  // Each face covers only its own 45° of a rounded edge, so the steps are split between the two
  // faces that meet there. Odd counts round up: 3 segments give 2 per face and 4 across the edge.
  int steps = std::max(1, (segments + 1) / 2);
  Vector3 inner = half - Vector3(radius);
  for (int f = 0; f < 6; ++f) {
    const FaceAxes& fa = kBoxFaces[f];
    Vector3 right = glm::cross(fa.normal, fa.up);
    float hr = glm::dot(glm::abs(right), half), hu = glm::dot(glm::abs(fa.up), half);
    float hn = glm::dot(glm::abs(fa.normal), half);
    std::vector<float> as = BevelCoordinates(hr, radius, steps);
    std::vector<float> bs = BevelCoordinates(hu, radius, steps);
    UvRect rect = AtlasCell(f, options.uvPadding);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    int nx = static_cast<int>(as.size()), ny = static_cast<int>(bs.size());
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        Vector3 p = fa.normal * hn + right * as[i] + fa.up * bs[j];
        // The nearest point of the inner box is the centre of the rounding. Over the flat middle
        // it differs from p only along the face normal, so the normal stays straight; near edges
        // and corners it tilts. The difference is never zero, because p lies `radius` outside the
        // inner box along the face normal.
        Vector3 core = glm::clamp(p, -inner, inner);
        Vector3 n = Vec3::Normalized(p - core);
        // UVs come from the position on the unrounded face, so the bevels stay inside this face's
        // own atlas cell.
        Vector2 t((as[i] + hr) / (2 * hr), (bs[j] + hu) / (2 * hu));
        AddVertex(m, core + n * radius, n, rect.Map(t));
      }
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * nx + i); };
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) {
        AddTriangle(m, at(i, j), at(i, j + 1), at(i + 1, j + 1));
        AddTriangle(m, at(i, j), at(i + 1, j + 1), at(i + 1, j));
      }
  }
  return Finish(std::move(m), options);
}

Mesh Lathe(std::span<const Vector2> profile, const LatheOptions& options) {
  Mesh m = Begin("Lathe");
  // Too few points to form a strip: the result has one empty submesh and no vertices.
  if (profile.size() < 2) return m;
  const int segs = std::max(3, options.segments);
  std::vector<Vector2> pts(profile.begin(), profile.end());
  for (auto& p : pts)
    if (p.x < kPoleRadius) p.x = 0;
  // Repeating the first point makes the closing segment an ordinary one, with its own arc length
  // and its own end at v = 1.
  if (options.closed) pts.push_back(pts[0]);
  const size_t count = pts.size();
  const float pad = options.mesh.uvPadding;

  // An end that lies on the axis is closed already, and a loop has no ends, so neither gets a cap.
  bool capStart = options.capStart && !options.closed && pts.front().x > 0;
  bool capEnd = options.capEnd && !options.closed && pts.back().x > 0;
  // With a cap present the side strip keeps to the upper half of the texture and leaves the lower
  // half to the cap squares.
  UvRect side = (capStart || capEnd) ? UvRect{{0, 0.5f}, {1, 1}} : UvRect{};
  side = side.Inset(pad);

  std::vector<float> arc(count, 0);
  for (size_t i = 1; i < count; ++i) arc[i] = arc[i - 1] + glm::length(pts[i] - pts[i - 1]);
  float total = std::max(arc.back(), 1e-6f);

  // Rings of vertices along the profile, with normals in the (radius, height)
  // plane on the right of the walking direction: smooth where the profile
  // bends gently, two rings (one per side) at a crease such as a glass's rim.
  struct Ring {
    Vector2 p, n;
    float v;
    // False on the incoming ring of a crease, so no strip is built between the two rings that
    // share one position.
    bool joinNext;
  };
  // For a segment going straight up, d = (0, 1) gives (1, 0), away from the axis. Two equal points
  // have no direction and fall back to straight up instead of dividing by zero.
  auto segmentNormal = [&](size_t a, size_t b) {
    Vector2 d = pts[b] - pts[a];
    float len = glm::length(d);
    return len > 0 ? Vector2(d.y, -d.x) / len : Vector2(0, 1);
  };
  const float creaseCos = std::cos(35.0f * Mathf::Deg2Rad);
  std::vector<Ring> rings;
  for (size_t i = 0; i < count; ++i) {
    bool hasPrev = i > 0 || options.closed, hasNext = i + 1 < count || options.closed;
    // In a closed profile the last point repeats the first, so the neighbour before point 0 is
    // count - 2 and the one after the last point is 1. Using the duplicate itself would give a
    // segment of zero length.
    size_t prev = i > 0 ? i - 1 : count - 2, next = i + 1 < count ? i + 1 : 1;
    Vector2 nIn = hasPrev ? segmentNormal(prev, i) : Vector2(0);
    Vector2 nOut = hasNext ? segmentNormal(i, next) : Vector2(0);
    if (!hasPrev) nIn = nOut;
    if (!hasNext) nOut = nIn;
    float v = arc[i] / total;
    // A bend sharper than 35° becomes a crease. A torus with 12 sides turns 30° at each point and
    // is smooth; with 8 sides it turns 45° and each point gets split.
    if (glm::dot(nIn, nOut) < creaseCos) {
      // The ends of the profile have a strip on one side only, so a crease there (possible in a
      // closed profile) adds just the ring that its strip uses.
      if (i > 0) rings.push_back({pts[i], nIn, v, false});
      if (i + 1 < count) rings.push_back({pts[i], nOut, v, true});
    } else {
      Vector2 n = nIn + nOut;
      n = glm::length(n) > 1e-6f ? glm::normalize(n) : nOut;
      rings.push_back({pts[i], n, v, true});
    }
  }
  std::vector<float> cosA(segs + 1), sinA(segs + 1);
  for (int j = 0; j <= segs; ++j) {
    // The modulo gives the last column exactly the first column's angle, so the seam has no crack.
    // The column is still stored twice because u is 0 on one side and 1 on the other.
    float a = 2 * Mathf::PI * (j % segs) / segs;
    cosA[j] = std::cos(a);
    sinA[j] = std::sin(a);
  }
  for (auto& r : rings)
    for (int j = 0; j <= segs; ++j) {
      Vector3 p(r.p.x * cosA[j], r.p.y, r.p.x * sinA[j]);
      Vector3 n(r.n.x * cosA[j], r.n.y, r.n.x * sinA[j]);
      AddVertex(m, p, Vec3::Normalized(n), side.Map({static_cast<float>(j) / segs, r.v}));
    }
  // There is no base offset here: the rings must be the first vertices in the mesh, so the caps
  // are added after them.
  auto at = [&](size_t i, int j) { return static_cast<uint32_t>(i * (segs + 1) + j); };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    if (!rings[i].joinNext) continue;
    // On the axis a whole ring falls onto one point, so the triangle with two corners there has no
    // area and is left out. Each step then gets one triangle instead of two.
    bool poleHere = rings[i].p.x == 0, poleNext = rings[i + 1].p.x == 0;
    for (int j = 0; j < segs; ++j) {
      if (!poleHere) AddTriangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
      if (!poleNext) AddTriangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
    }
  }
  std::vector<Vector2> n2 = {rings.front().n, rings.back().n};

  // Caps: a disc facing away from the profile's walking direction at the start
  // and along it at the end; horizontal ends face the way their normal points.
  auto addCap = [&](size_t i, bool facesUp, UvRect rect) {
    float y = pts[i].y, r = pts[i].x;
    Vector3 n(0, facesUp ? 1.0f : -1.0f, 0);
    uint32_t c = AddVertex(m, Vector3(0, y, 0), n, rect.Map({0.5f, 0.5f}));
    for (int j = 0; j < segs; ++j)
      AddVertex(m, Vector3(r * cosA[j], y, r * sinA[j]), n,
                rect.Map({0.5f + 0.5f * cosA[j], 0.5f + 0.5f * sinA[j]}));
    for (int j = 0; j < segs; ++j) {
      // Wraps at the last step, so the rim needs no duplicate vertex: with 24 segments, j = 23
      // joins c + 24 to c + 1.
      uint32_t a = c + 1 + j, b = c + 1 + (j + 1) % segs;
      if (facesUp)
        AddTriangle(m, c, b, a);
      else
        AddTriangle(m, c, a, b);
    }
  };
  if (capStart) {
    // A profile that starts upwards has its body above the first point, so the cap faces down. The
    // end cap uses the opposite test.
    float dy = pts[1].y - pts[0].y;
    addCap(0, dy != 0 ? dy < 0 : n2[0].y > 0, UvRect{{0, 0}, {0.5f, 0.5f}}.Inset(pad));
  }
  if (capEnd) {
    float dy = pts[count - 1].y - pts[count - 2].y;
    addCap(count - 1, dy != 0 ? dy > 0 : n2[1].y > 0, UvRect{{0.5f, 0}, {1, 0.5f}}.Inset(pad));
  }
  return Finish(std::move(m), options.mesh);
}

Mesh Sphere(float radius, int segments, int rings, const MeshOptions& options) {
  // With a single ring the profile would be just the two poles and give no triangles.
  rings = std::max(2, rings);
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {
    float t = Mathf::PI * i / rings;
    // Runs from the bottom pole to the top, which puts the outside on the right as Lathe expects.
    profile.emplace_back(radius * std::sin(t), -radius * std::cos(t));
  }
  // The sine of a rounded pi is not quite 0, and a large radius would magnify the error. Exact
  // zeros make both ends poles at any size.
  profile.front().x = profile.back().x = 0;
  Mesh m = Lathe(profile, {segments, false, false, false, options});
  m.name = "Sphere";
  return m;
}

Mesh Cylinder(float radius, float height, int segments, bool caps, const MeshOptions& options) {
  Vector2 profile[] = {{radius, -height / 2}, {radius, height / 2}};
  Mesh m = Lathe(profile, {segments, caps, caps, false, options});
  m.name = "Cylinder";
  return m;
}

Mesh Capsule(float radius, float height, int segments, int rings, const MeshOptions& options) {
  rings = std::max(1, rings);
  // If the height is below two radii the straight part is 0 and the result is a full sphere,
  // taller than asked. With radius 0.5 and height 2 it is 0.5, so the bottom pole sits at -1.
  float straight = std::max(0.0f, height / 2 - radius);
  std::vector<Vector2> profile;
  for (int i = 0; i <= rings; ++i) {  // lower hemisphere, pole to equator
    float t = Mathf::PI / 2 * i / rings;
    profile.emplace_back(radius * std::sin(t), -straight - radius * std::cos(t));
  }
  // Skipped without a straight part, because it would repeat the equator point and that
  // zero-length segment would give a false crease.
  if (straight > 0) profile.emplace_back(radius, straight);
  for (int i = rings - 1; i >= 0; --i) {  // upper hemisphere, equator to pole
    float t = Mathf::PI / 2 * i / rings;
    profile.emplace_back(radius * std::sin(t), straight + radius * std::cos(t));
  }
  profile.front().x = profile.back().x = 0;
  Mesh m = Lathe(profile, {segments, false, false, false, options});
  m.name = "Capsule";
  return m;
}

Mesh Cone(float radius, float height, int segments, bool cap, const MeshOptions& options) {
  // The apex has radius 0, so Lathe treats it as a pole and only the base can take a cap.
  Vector2 profile[] = {{radius, -height / 2}, {0, height / 2}};
  Mesh m = Lathe(profile, {segments, cap, false, false, options});
  m.name = "Cone";
  return m;
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides,
           const MeshOptions& options) {
  sides = std::max(3, sides);
  std::vector<Vector2> profile;
  // Stops before the full turn, because Lathe appends the first point itself when the profile is
  // closed.
  for (int i = 0; i < sides; ++i) {  // counter-clockwise, so the outside faces out
    float t = 2 * Mathf::PI * i / sides;
    profile.emplace_back(majorRadius + minorRadius * std::cos(t), minorRadius * std::sin(t));
  }
  Mesh m = Lathe(profile, {segments, false, false, true, options});
  m.name = "Torus";
  return m;
}

Mesh Quad(float width, float height, const MeshOptions& options) {
  Mesh m = Begin("Quad");
  AddGrid(m, Vector3(-width / 2, -height / 2, 0), Vector3(width, 0, 0), Vector3(0, height, 0), 1, 1,
          UvRect{});
  return Finish(std::move(m), options);
}

Mesh Plane(float width, float depth, int subdivisions, const MeshOptions& options) {
  Mesh m = Begin("Plane");
  int n = std::max(1, subdivisions);
  AddGrid(m, Vector3(-width / 2, 0, -depth / 2), Vector3(width, 0, 0), Vector3(0, 0, depth), n, n,
          UvRect{});
  return Finish(std::move(m), options);
}

Mesh Extrusion(std::span<const Vector2> outline, float depth, const MeshOptions& options) {
  Mesh m = Begin("Extrusion");
  if (outline.size() < 3) return m;
  std::vector<Vector2> pts(outline.begin(), outline.end());
  // The wall normals below point outwards only when the outline has a positive area, so the other
  // orientation is reversed first.
  if (MeshOps::SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  const size_t n = pts.size();
  const float pad = options.uvPadding;
  float z0 = -depth / 2, z1 = depth / 2;

  // Side walls: one strip round the outline in the upper half of the texture.
  UvRect side = UvRect{{0, 0.5f}, {1, 1}}.Inset(pad);
  std::vector<float> arc(n + 1, 0);
  // The modulo includes the edge from the last point back to the first, so the strip goes right
  // round and ends at u = 1.
  for (size_t k = 0; k < n; ++k) arc[k + 1] = arc[k] + glm::length(pts[(k + 1) % n] - pts[k]);
  float total = std::max(arc[n], 1e-6f);
  for (size_t k = 0; k < n; ++k) {
    Vector2 a = pts[k], b = pts[(k + 1) % n];
    Vector2 d = b - a;
    Vector3 normal = Vec3::Normalized(Vector3(d.y, -d.x, 0));
    float u0 = arc[k] / total, u1 = arc[k + 1] / total;
    // Each wall has four vertices of its own, so neighbouring walls share no normals and the
    // corners stay sharp.
    uint32_t v0 = AddVertex(m, Vector3(a, z1), normal, side.Map({u0, 1}));
    uint32_t v1 = AddVertex(m, Vector3(a, z0), normal, side.Map({u0, 0}));
    uint32_t v2 = AddVertex(m, Vector3(b, z0), normal, side.Map({u1, 0}));
    uint32_t v3 = AddVertex(m, Vector3(b, z1), normal, side.Map({u1, 1}));
    AddTriangle(m, v0, v1, v2);
    AddTriangle(m, v0, v2, v3);
  }

  // Caps: the outline fitted (keeping its aspect) into a square each.
  std::vector<uint32_t> tris = MeshOps::Triangulate({pts});
  Vector2 lo = pts[0], hi = pts[0];
  for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
  // Centres the shorter side in the square: an outline 4 wide and 2 high has extent 4 and offset
  // (0, 1), so v runs from 0.25 to 0.75.
  Vector2 offset = (Vector2(extent) - (hi - lo)) * 0.5f;
  for (int back = 0; back < 2; ++back) {
    UvRect rect = UvRect{{back * 0.5f, 0}, {back * 0.5f + 0.5f, 0.5f}}.Inset(pad);
    Vector3 normal(0, 0, back ? 1.0f : -1.0f);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (auto& p : pts) {
      Vector2 t = (p - lo + offset) / extent;
      if (!back) t.x = 1 - t.x;  // seen from the front the outline is mirrored
      AddVertex(m, Vector3(p, back ? z1 : z0), normal, rect.Map(t));
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Both caps use the same triangles; swapping two corners reverses the winding for the one
      // that faces -z.
      if (back)
        AddTriangle(m, base + tris[i], base + tris[i + 1], base + tris[i + 2]);
      else
        AddTriangle(m, base + tris[i], base + tris[i + 2], base + tris[i + 1]);
    }
  }
  return Finish(std::move(m), options);
}

}  // namespace engine::Meshes
