/*
 * Turns the live world into a RenderFrame: flat lists of uploads, materials, draws, effects and UI
 * that hold what a renderer needs for one picture. A build gathers lights and canvases first, then
 * walks the cameras in depth order and gives each a pass whose entries point into the frame's
 * shared lists by index or by first and count. The tables of sent meshes and textures outlive a
 * build, so geometry and pixels travel only when their version changes, while the material table
 * lasts for one build. The system at the end runs the builder on each tick or on request and
 * copies the window's size, viewport and overlay lines into the new frame.
 */
#include "platform/backend/sdl_gl/frame_builder.h"

#include <algorithm>

#include "platform/engine/fx/fx.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace engine {

namespace {

constexpr int kTransparentQueue = 2500;  // queues from here on draw blended, back to front
constexpr int kCollectEvery = 120;       // frames between looks for freed meshes and textures

// Four kinds blend whatever their queue; the others go by the queue alone, so an ordinary material
// at 2499 is opaque and at 2500 blended.
bool IsBlended(const Material& m) {
  switch (m.kind) {
    case ShaderKind::Transparent:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::CookedFinish:
    case ShaderKind::Additive:
      return true;
    default:
      return m.renderQueue >= kTransparentQueue;
  }
}

// Tests the camera's mask bit for the object's layer. The & 31 keeps the shift inside a 32-bit
// word, so layer 33 would test bit 1.
bool Sees(const Camera& camera, const Component& c) {
  return camera.cullingMask >> (c.gameObject()->layer() & 31) & 1u;
}

// Accepts null: an effect without a material blends by alpha.
BatchBlend BlendOf(const Material* m) {
  return m && m->kind == ShaderKind::Additive ? BatchBlend::Additive : BatchBlend::Alpha;
}

Vector3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// Relies on the anchors being numbered row by row, three to a row: the remainder gives the column
// and, in VAlign, the quotient gives the row. Value 5 gives 5 % 3 = 2, right, and 5 / 3 = 1,
// middle.
TextHAlign HAlign(ui::TextAnchor a) {
  int i = static_cast<int>(a) % 3;
  return i == 0 ? TextHAlign::Left : i == 1 ? TextHAlign::Center : TextHAlign::Right;
}

TextVAlign VAlign(ui::TextAnchor a) {
  int i = static_cast<int>(a) / 3;
  return i == 0 ? TextVAlign::Top : i == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

}  // namespace

// Forgets what was sent without listing any id as freed. nextId_ keeps counting, so the next build
// gives every mesh and texture it meets an id not used before.
void FrameBuilder::Reset() {
  meshes_.clear();
  textures_.clear();
}

// Finds or makes the table entry for an object, keyed by its address. The entry holds only a weak
// reference, so the table keeps nothing alive. Meshes and textures draw their ids from the same
// counter, and id 0 means that none was given yet.
template <class Sent, class T>
Sent& FrameBuilder::SentFor(std::unordered_map<const T*, Sent>& sent,
                            const std::shared_ptr<T>& owner, std::vector<uint32_t>& freed) {
  Sent& e = sent[owner.get()];
  // A new one at the address of a freed one is another: it gets an id of its own.
  if (e.owner.expired() || e.owner.lock() != owner) {
    // A brand-new entry also lands here, as its empty weak reference counts as expired; its id is
    // 0, so nothing is reported freed.
    if (e.id) freed.push_back(e.id);
    // Clearing the whole entry also drops the old object's version and bounds, which must not be
    // taken for the new one's.
    e = Sent{};
    e.owner = owner;
    e.id = nextId_++;
  }
  return e;
}

// Returns null for a missing mesh or one without vertices. The pointer leads into meshes_, whose
// elements stay put when others are added, but it dies when ForgetFreed erases the entry, so use
// it only within the build.
const FrameBuilder::SentMesh* FrameBuilder::MeshFor(const MeshPtr& mesh, RenderFrame& frame) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  SentMesh& e = SentFor(meshes_, mesh, frame.freedMeshes);
  // The version is stored at once, so a mesh met again by a second camera or renderer in this
  // build is not uploaded twice.
  if (e.version != mesh->version) {
    e.version = mesh->version;
    e.bounds = mesh->bounds();
    e.submeshes = mesh->subMeshCount();
    // The upload carries its own copy of the mesh, so later changes by the game do not reach a
    // frame already built.
    frame.meshUploads.push_back({e.id, std::make_shared<const Mesh>(*mesh)});
  }
  return &e;
}

// Returns the id to draw with, or 0 for no usable texture: none set, an empty image, or fewer
// bytes than width * height * 4. A 2 x 2 image needs 16 bytes.
TextureId FrameBuilder::TextureFor(const TexturePtr& texture, RenderFrame& frame) {
  if (!texture) return 0;
  const Image& image = texture->image;
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return 0;
  SentTexture& e = SentFor(textures_, texture, frame.freedTextures);
  if (e.version != image.version) {
    e.version = image.version;
    TextureUpload up;
    up.id = e.id;
    up.width = image.width;
    up.height = image.height;
    // Filter and wrap mode travel with the pixels, so they are read again only when the image's
    // version changes.
    up.linear = !texture->filterPoint;
    up.repeat = texture->repeat;
    // Copies just the bytes the size calls for; a longer buffer's surplus is left out.
    up.rgba.assign(
        image.rgba.begin(),
        image.rgba.begin() + static_cast<std::ptrdiff_t>(image.width) * image.height * 4);
    frame.textureUploads.push_back(std::move(up));
  }
  return e.id;
}

// Returns the material's index in frame.materials, adding it on first use in this build. Renderers
// sharing a material share the entry, and its textures are queued for upload on the way.
uint32_t FrameBuilder::MaterialFor(const Material& m, RenderFrame& frame) {
  // The index is fixed before the state is filled in. It stays right because nothing between here
  // and the push_back at the end adds to frame.materials.
  auto [it, added] = frameMaterials_.try_emplace(&m, static_cast<uint32_t>(frame.materials.size()));
  if (!added) return it->second;
  MaterialState s;
  s.key = reinterpret_cast<uintptr_t>(&m);
  s.kind = m.kind;
  s.renderQueue = m.renderQueue;
  s.blended = IsBlended(m);
  s.cullBackFaces = m.cullBackFaces;
  s.color = m.color().ToVector();
  s.smooth = m.GetFloat("_Smooth", 0) > 0.5f;
  // Scale in the first two values and offset in the last two; the default leaves the texture
  // coordinates unchanged.
  s.mainST = m.GetColor("_MainTex_ST", Color(1, 1, 0, 0)).ToVector();
  auto tex = [&](std::string_view key) { return TextureFor(m.GetTexture(key), frame); };
  switch (m.kind) {
    case ShaderKind::PaintedFood:
      s.textures = {tex("_MainTex"), tex("_CookedTex"), tex("_BurntTex"), 0};
      s.color1 = m.GetColor("_CookedColor", kDefaultCookedColor).ToVector();
      s.color2 = m.GetColor("_BurntColor", kDefaultBurntColor).ToVector();
      break;
    case ShaderKind::DirtFade: {
      // The dirt layer may sit under either name; _BaseTex wins, and _MainTex is used only when
      // the first is not set.
      TexturePtr dirt = m.GetTexture("_BaseTex");
      if (!dirt) dirt = m.GetTexture("_MainTex");
      s.textures = {tex("_CleanTex"), TextureFor(dirt, frame), tex("_PaintTex"), 0};
      s.float0 = m.GetFloat("_AlphaTex", 1);
      break;
    }
    case ShaderKind::Liquid: {
      s.textures[0] = tex("_MainTex");
      Color c = m.color();
      // Without a colour of its own the surface is a lighter shade of the liquid: a channel of 0.4
      // becomes 0.4 * 1.25 + 0.08 = 0.58, and one of 0.8 would reach 1.08 and is held at 1. Alpha
      // is kept.
      Color surface(std::min(1.0f, c.r * 1.25f + 0.08f), std::min(1.0f, c.g * 1.25f + 0.08f),
                    std::min(1.0f, c.b * 1.25f + 0.08f), c.a);
      s.color1 = m.GetColor("_SurfaceColor", surface).ToVector();
      break;
    }
    case ShaderKind::CookedFinish:
      s.textures[0] = tex("_MainTex");
      s.float0 = m.GetFloat("_PlusAlpha", 0);
      break;
    default:
      s.textures[0] = tex("_MainTex");
      break;
  }
  frame.materials.push_back(s);
  return it->second;
}

// Sweeps both tables on every 120th build and erases entries whose object is gone, passing their
// ids on in the frame. In between, SentFor reports a dead entry only when its address is used
// again.
void FrameBuilder::ForgetFreed(RenderFrame& frame) {
  // Freed meshes and textures give their GPU copies back now and then.
  if (++builds_ % kCollectEvery != 0) return;
  std::erase_if(meshes_, [&](const auto& kv) {
    if (!kv.second.owner.expired()) return false;
    frame.freedMeshes.push_back(kv.second.id);
    return true;
  });
  std::erase_if(textures_, [&](const auto& kv) {
    if (!kv.second.owner.expired()) return false;
    frame.freedTextures.push_back(kv.second.id);
    return true;
  });
}

// The caller sets drawable size, viewport and overlay lines in the frame beforehand; everything
// else in it is replaced.
void FrameBuilder::Build(World& world, RenderFrame& frame) {
  // These four inputs are taken out before the frame is reset, since the reset would wipe them,
  // and put back right after.
  const int drawableWidth = frame.drawableWidth, drawableHeight = frame.drawableHeight;
  const GameViewport viewport = frame.viewport;
  std::vector<std::string> overlayLines = std::move(frame.overlayLines);
  frame = RenderFrame{};
  frame.drawableWidth = drawableWidth;
  frame.drawableHeight = drawableHeight;
  frame.viewport = viewport;
  frame.overlayLines = std::move(overlayLines);
  // The table is keyed by material address and holds indexes into the last frame's list, so it
  // must be emptied along with that list.
  frameMaterials_.clear();
  frame.settings = RenderSettings::Current();

  LightSet& lights = frame.lights;
  // Starting below zero lets even a directional light of intensity 0 become the key light. The
  // strongest wins, and among equals the first one found.
  float keyIntensity = -1;
  for (Light* l : world.FindObjectsOfType<Light>()) {
    if (l->type == LightType::Directional) {
      if (l->intensity > keyIntensity) {
        keyIntensity = l->intensity;
        lights.keyDir = Vec3::Normalized(l->transform().forward());
        lights.keyColor = Rgb(l->color) * l->intensity;
      }
    } else if (lights.pointCount < kMaxPointLights) {
      int i = lights.pointCount++;
      lights.pointPosRange[i] = Vector4(l->transform().position(), l->range);
      lights.pointColor[i] = Rgb(l->color) * l->intensity;
    }
  }

  // Must come before the camera loop, which picks canvases from the groupLooks_ filled here.
  CollectCanvases(world, frame);
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  // Lower depth comes first, so a camera of higher depth follows it in the frame; cameras of equal
  // depth keep the order in which they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) {
    Vector4 r = camera->pixelRect();
    CameraPass pass;
    // The camera's rectangle counts from the corner of the game viewport, so the viewport's own
    // offset is added to place it in the window.
    pass.x = viewport.x + static_cast<int>(r.x);
    pass.y = viewport.y + static_cast<int>(r.y);
    pass.width = static_cast<int>(r.z);
    pass.height = static_cast<int>(r.w);
    if (pass.width <= 0 || pass.height <= 0) continue;
    pass.clearFlags = camera->clearFlags;
    pass.background = camera->backgroundColor;
    pass.eye = camera->transform().position();
    pass.right = camera->transform().right();
    pass.up = camera->transform().up();
    pass.viewProj = camera->projectionMatrix() * camera->worldToCameraMatrix();
    CollectMeshes(world, *camera, pass, frame);
    CollectEffects(world, *camera, pass, frame);
    for (size_t i = 0; i < groupLooks_.size(); ++i) {
      // Overlay canvases belong to no camera; CollectCanvases has already listed them in
      // frame.overlayCanvases.
      if (groupLooks_[i].overlay) continue;
      // A world-space canvas is an object of the world: every camera that shows
      // its layer draws it (its worldCamera only casts the pointer's rays). A
      // camera canvas belongs to its one camera.
      if (!frame.uiGroups[i].worldSpace && groupLooks_[i].camera != camera) continue;
      if (!(camera->cullingMask >> (groupLooks_[i].layer & 31) & 1u)) continue;
      pass.canvases.push_back(static_cast<uint32_t>(i));
    }
    frame.cameras.push_back(std::move(pass));
  }
  // Runs last, when no pointer from MeshFor is in use any more and the erased entries can do no
  // harm.
  ForgetFreed(frame);
}

// Adds one draw for each filled material slot that has a submesh. Needs pass.eye to be set, as the
// distance is measured from it to the centre of the mesh's bounds in the world.
void FrameBuilder::CollectMeshes(World& world, const Camera& camera, CameraPass& pass,
                                 RenderFrame& frame) {
  for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>()) {
    GameObject* go = mr->gameObject();
    if (!(camera.cullingMask >> (go->layer() & 31) & 1u)) continue;
    MeshFilter* mf = go->GetComponent<MeshFilter>();
    if (!mf || !mf->mesh || mr->materials.empty()) continue;
    const SentMesh* sent = MeshFor(mf->mesh, frame);
    if (!sent || sent->submeshes == 0) continue;
    // Counted per camera: a renderer shown by two cameras adds two.
    ++frame.meshRenderers;
    Matrix4x4 model = go->transform().localToWorldMatrix();
    Vector3 center = Vector3(model * Vector4(sent->bounds.center, 1));
    float distance = glm::length(center - pass.eye);
    // Slots past the mesh's submeshes draw nothing: they only carry paint layers.
    const size_t slots = std::min(mr->materials.size(), static_cast<size_t>(sent->submeshes));
    // Slot and submesh share an index: three materials on a mesh of two submeshes give two draws.
    // An empty slot is skipped without shifting the later ones.
    for (size_t i = 0; i < slots; ++i) {
      const Material* m = mr->materials[i].get();
      if (!m) continue;
      MeshDraw draw;
      draw.mesh = sent->id;
      draw.submesh = static_cast<int>(i);
      draw.material = MaterialFor(*m, frame);
      draw.model = model;
      draw.distance = distance;
      if (m->kind == ShaderKind::Liquid) {
        // The surface stays level however the vessel turns: fill the world height.
        float lo = 1e30f, hi = -1e30f;
        Vector3 mn = sent->bounds.min(), mx = sent->bounds.max();
        // Each of the three bits of k picks the low or high side on one axis, so the loop visits
        // the eight corners of the box. Turning can make any of them the lowest, so each is taken
        // to world space.
        for (int k = 0; k < 8; ++k) {
          Vector3 corner(k & 1 ? mx.x : mn.x, k & 2 ? mx.y : mn.y, k & 4 ? mx.z : mn.z);
          float yw = (model * Vector4(corner, 1)).y;
          lo = std::min(lo, yw);
          hi = std::max(hi, yw);
        }
        // With corners from 0.2 to 0.6 in world height, an amount of 0.5 sets the surface at 0.2 +
        // 0.4 * 0.5 = 0.4.
        draw.fillLevel = lo + (hi - lo) * Mathf::Clamp01(m->GetFloat("_FillAmount", 1));
      }
      pass.meshes.push_back(draw);
    }
  }
}

// Puts particles, lines and trails into one list so that they are ordered by distance across
// kinds, not kind by kind. Distance is taken from the object's own position, not from its single
// particles or points.
void FrameBuilder::CollectEffects(World& world, const Camera& camera, CameraPass& pass,
                                  RenderFrame& frame) {
  struct Sorted {
    float distance;
    // Tells which type component really has; the static_casts below depend on it.
    int kind;  // 0 particles, 1 line, 2 trail
    Component* component;
  };
  std::vector<Sorted> sorted;
  const Vector3 eye = pass.eye;
  for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
    if (ps->particleCount() > 0 && Sees(camera, *ps))
      sorted.push_back({glm::length(ps->transform().position() - eye), 0, ps});
  for (LineRenderer* lr : world.FindObjectsOfType<LineRenderer>())
    if (lr->positionCount() > 1 && Sees(camera, *lr))
      sorted.push_back({glm::length(lr->transform().position() - eye), 1, lr});
  for (TrailRenderer* tr : world.FindObjectsOfType<TrailRenderer>())
    if (tr->positionCount() > 0 && Sees(camera, *tr))
      sorted.push_back({glm::length(tr->transform().position() - eye), 2, tr});
  // Far first, so nearer blended effects lie over farther ones.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
  for (const Sorted& s : sorted) {
    if (s.kind == 0) {
      AddParticles(*static_cast<ParticleSystem*>(s.component), pass, frame);
      continue;
    }
    const Material* material = nullptr;
    std::vector<StripVertex> strip;
    if (s.kind == 1) {
      auto* lr = static_cast<LineRenderer*>(s.component);
      // The strip is built for this camera's eye, so each camera that sees the effect adds
      // vertices of its own to the frame.
      strip = lr->BuildStrip(eye);
      material = lr->material.get();
    } else {
      auto* tr = static_cast<TrailRenderer*>(s.component);
      strip = tr->BuildStrip(eye);
      material = tr->material.get();
    }
    // Fewer than four vertices do not make even one quad of a strip.
    if (strip.size() < 4) continue;
    EffectDraw e;
    e.texture = material ? TextureFor(material->mainTexture(), frame) : 0;
    e.blend = BlendOf(material);
    e.tint = material ? material->color() : Color::White();
    // Taken before the insert, so that first and count mark just this effect's stretch of the
    // shared list.
    e.first = frame.strips.size();
    e.count = strip.size();
    frame.strips.insert(frame.strips.end(), strip.begin(), strip.end());
    pass.effects.push_back(e);
  }
}

// Adds one quad per particle and a single draw that covers them, in the system's own order; only
// whole systems are sorted by distance.
void FrameBuilder::AddParticles(ParticleSystem& ps, CameraPass& pass, RenderFrame& frame) {
  auto* look = ps.GetComponent<ParticleSystemRenderer>();
  const Material* material = look ? look->material.get() : nullptr;
  EffectDraw e;
  e.particles = true;
  if (look && look->texture) e.texture = TextureFor(look->texture, frame);
  // The material's texture steps in when the renderer has none and also when its texture is
  // unusable, as TextureFor answers 0 for that.
  if (!e.texture && material && material->mainTexture())
    e.texture = TextureFor(material->mainTexture(), frame);
  // The renderer can force additive blending; otherwise the material's kind decides.
  e.blend = look && look->blendMode == ParticleBlendMode::Additive ? BatchBlend::Additive
                                                                   : BlendOf(material);
  e.tint = material ? material->color() : Color::White();
  e.first = frame.particles.size();
  const auto& particles = ps.particles();
  for (const Particle& p : particles) {
    ParticleQuad q;
    q.centre = ps.WorldPosition(p);
    q.half = ps.CurrentSize(p) * 0.5f;
    q.rotation = p.rotation;
    q.color = ps.CurrentColor(p);
    frame.particles.push_back(q);
  }
  e.count = particles.size();
  pass.effects.push_back(e);
}

// Fills frame.uiGroups and groupLooks_ side by side: entry i of one describes entry i of the
// other, and Build relies on it. The looks hold what is needed only to match canvases with
// cameras, so they stay out of the frame.
void FrameBuilder::CollectCanvases(World& world, RenderFrame& frame) {
  groupLooks_.clear();
  auto* canvases = world.FindSystem<ui::CanvasSystem>();
  if (!canvases) return;
  for (const ui::CanvasDrawGroup& group : canvases->ReusedDrawList(world)) {
    UiGroup g;
    GroupLook look;
    look.overlay = group.overlay;
    if (!group.overlay) {
      g.worldSpace = group.canvas->rootCanvas()->renderMode == ui::RenderMode::WorldSpace;
      look.camera = group.canvas->ProjectingCamera();
      look.layer = static_cast<uint32_t>(group.canvas->gameObject()->layer());
    }
    g.first = frame.ui.size();
    for (ui::Graphic* graphic : group.graphics)
      if (graphic && graphic->isActiveAndEnabled()) AddGraphic(*graphic, frame);
    // May be 0 when nothing in the group is visible. The group is still added, which keeps both
    // lists in step.
    g.count = frame.ui.size() - g.first;
    if (group.overlay)
      frame.overlayCanvases.push_back(static_cast<uint32_t>(frame.uiGroups.size()));
    frame.uiGroups.push_back(g);
    groupLooks_.push_back(look);
  }
}

// Adds at most one UiDraw, for an image or a text. Other kinds of graphic and nearly transparent
// ones (alpha up to 0.001) add nothing, not even their shadows.
void FrameBuilder::AddGraphic(ui::Graphic& g, RenderFrame& frame) {
  Color color = g.DrawColor();
  if (color.a <= 0.001f) return;
  auto* image = dynamic_cast<ui::Image*>(&g);
  auto* text = image ? nullptr : dynamic_cast<ui::Text*>(&g);
  if (!image && !text) return;
  UiDraw d;
  d.m = g.transform().localToWorldMatrix();
  d.color = color;
  // Shadows and outlines first, under the graphic.
  d.firstEffect = frame.uiEffects.size();
  for (ui::Shadow* s : g.gameObject()->GetComponents<ui::Shadow>()) {
    if (!s->enabled()) continue;
    Color c = s->effectColor;
    // The shadow fades with its graphic: an effect alpha of 0.5 on a graphic at 0.8 gives 0.4.
    if (s->useGraphicAlpha) c.a *= color.a;
    Vector2 v = s->effectDistance;
    // An outline is a shadow too, so GetComponents finds both. It gives four copies, one towards
    // each diagonal, where a plain shadow gives one.
    if (dynamic_cast<ui::Outline*>(s)) {
      for (Vector2 k :
           {Vector2(v.x, v.y), Vector2(-v.x, v.y), Vector2(v.x, -v.y), Vector2(-v.x, -v.y)})
        frame.uiEffects.push_back({k, c});
    } else {
      frame.uiEffects.push_back({v, c});
    }
  }
  d.effectCount = frame.uiEffects.size() - d.firstEffect;

  if (image) {
    UiImageShape& shape = d.shape;
    shape.rect = image->DrawRect();
    shape.type = image->type;
    shape.fillMethod = image->fillMethod;
    shape.fillOrigin = image->fillOrigin;
    shape.fillClockwise = image->fillClockwise;
    shape.fillAmount = image->fillAmount();
    if (image->sprite && !image->sprite->empty()) {
      d.sprite = image->sprite;
      const Sprite& sp = *image->sprite;
      shape.border = sp.border;
      shape.spritePixels = {static_cast<float>(sp.width()), static_cast<float>(sp.height())};
      // Borders keep their sprite size in canvas units at the canvas's reference density.
      float reference = 100;
      if (ui::Canvas* c = image->canvas())
        if (auto* scaler = c->rootCanvas()->GetComponent<ui::CanvasScaler>())
          reference = scaler->referencePixelsPerUnit;
      // With a reference of 100, a sprite of 200 pixels per unit gives k = 0.5, so a border of 10
      // pixels takes 5 canvas units. A density of 0 or less counts as 100, which avoids dividing
      // by zero.
      float k = reference / (sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 100.0f);
      shape.borderUnits = sp.border * k;
    }
    frame.ui.push_back(std::move(d));
    return;
  }

  const std::string& shown = text->shown();
  auto* rt = text->rectTransform();
  if (shown.empty() || !rt) return;
  d.text = true;
  bool bold =
      text->fontStyle == ui::FontStyle::Bold || text->fontStyle == ui::FontStyle::BoldAndItalic;
  // The glyphs' size on the screen picks the packed size that draws them crisply.
  float pixels = text->fontSize * glm::length(Vector3(d.m[1]));
  // On a canvas shown by a camera or standing in the world, the matrix gives world size, not
  // screen pixels, so the canvas's scale factor is used instead.
  if (ui::Canvas* c = text->canvas();
      c && (c->ProjectingCamera() || c->rootCanvas()->renderMode == ui::RenderMode::WorldSpace))
    pixels = text->fontSize * c->scaleFactor();
  if (text->resizeTextForBestFit) pixels = text->resizeTextMaxSize * glm::length(Vector3(d.m[1]));
  d.font = Font::DefaultFor(bold, pixels);
  // Falls back step by step: the default font of the same weight, then the regular one. With no
  // font at all the text is not drawn.
  if (!d.font) d.font = Font::Default(bold);
  if (!d.font) d.font = Font::Default(false);
  if (!d.font) return;
  ui::Rect r = rt->rect();
  // The box's corner rides in the shape's rectangle.
  d.shape.rect = r;
  TextLayoutSettings& s = d.settings;
  s.fontSize = static_cast<float>(text->fontSize);
  s.rectSize = r.size();
  s.hAlign = HAlign(text->alignment);
  s.vAlign = VAlign(text->alignment);
  s.wrap = text->horizontalOverflow == ui::HorizontalWrapMode::Wrap;
  s.lineSpacing = text->lineSpacing;
  s.bestFit = text->resizeTextForBestFit;
  s.minSize = static_cast<float>(text->resizeTextMinSize);
  s.maxSize = static_cast<float>(text->resizeTextMaxSize);
  d.shown = shown;
  d.richText = text->supportRichText;
  d.truncate = text->verticalOverflow == ui::VerticalWrapMode::Truncate;
  // Italic styles lean the upright glyphs (there is no oblique face loaded).
  bool italic =
      text->fontStyle == ui::FontStyle::Italic || text->fontStyle == ui::FontStyle::BoldAndItalic;
  d.lean = italic ? 0.2f : 0.0f;
  // The text component's address serves as the key, so it is the same from frame to frame for as
  // long as the component lives.
  d.layoutKey = reinterpret_cast<uintptr_t>(text);
  frame.ui.push_back(std::move(d));
}

// Replaces the frame kept from the last tick. With either switch off, the earlier one stays as it
// is.
void DrawListSystem::Tick(World& world) {
  if (on && drawEachFrame) built_ = Build(world);
}

// The caller owns the returned frame. The four settings are copied, not moved, so they hold for
// later builds, and they must be in place before the builder runs because it reads the viewport.
std::unique_ptr<RenderFrame> DrawListSystem::Build(World& world) {
  auto frame = std::make_unique<RenderFrame>();
  frame->drawableWidth = drawableWidth;
  frame->drawableHeight = drawableHeight;
  frame->viewport = viewport;
  frame->overlayLines = overlayLines;
  builder_.Build(world, *frame);
  return frame;
}

}  // namespace engine
