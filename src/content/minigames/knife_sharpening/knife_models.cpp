/*
 * Makes the models of the catalogue's kitchen knives and gives the engine one named builder per
 * knife. A builder extrudes a flat blade outline, centred on its cutting edge, sets the handle
 * parts behind the heel, and fills a KnifeSharpening component with the blade's renderer, dirt
 * pictures, scrape sounds, sparks and audio source. The dirt pictures are drawn on first use and
 * shared by later knives; the sounds are looked up by name before being synthesised, so later
 * knives find the first one's clips.
 */
#include "content/minigames/knife_sharpening/knife_models.h"

#include <cmath>

#include "content/catalogue/catalogue.h"
#include "content/models/model_kit.h"
#include "minigames/knife_sharpening/knife_sharpening.h"
#include "minigames/knife_sharpening/knife_sharpening_scene.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

#if __has_include("platform/engine/audio/synth.h")
#include "platform/engine/audio/synth.h"
// Defined only where the synth header exists; without it WhetstoneClips returns an empty list.
#define EMBER_KNIFE_SYNTH 1
#endif

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace Meshes = engine::Meshes;

namespace {

constexpr float kBladeThickness = 0.035f;
constexpr float kBladeLean = 68;  // degrees from upright: the blade lies low on the stone
const Color kSteel = Color::Bytes(214, 222, 230);

// Blade outlines: x along the blade from the heel, y up from the edge.
std::vector<Vector2> BladeOutline(int shape) {
  // Points run from the heel along the edge to the tip and back over the spine. The last one must
  // stay the top of the heel, since BuildSharpeningKnife reads the spine height from it: 0.35 for
  // the chef's knife, 0.56 for the cleaver. A shape number without a case gets the chef's knife.
  switch (shape) {
    case 1:  // santoku: a straight edge and a spine falling to the tip
      return {{0, 0}, {1.25f, 0}, {1.45f, 0.07f}, {1.3f, 0.25f}, {0.9f, 0.33f}, {0, 0.36f}};
    case 2:  // cleaver: a tall square blade
      return {{0, 0}, {1.3f, 0}, {1.32f, 0.56f}, {0, 0.56f}};
    default:  // chef's knife: the edge curves up to a point
      return {{0, 0}, {0.95f, 0}, {1.25f, 0.05f}, {1.5f, 0.17f}, {1.05f, 0.3f}, {0, 0.35f}};
  }
}

// A stable scatter of dirt: grease smears and rust specks of the given seed.
engine::TexturePtr DirtTexture(uint32_t seed) {
  constexpr int kSize = 64;
  auto tex = std::make_shared<engine::Texture2D>();
  tex->name = "KnifeDirt" + std::to_string(seed);
  tex->image = engine::Image(kSize, kSize, Color::Clear());
  // A xorshift generator stuck at zero gives only zeros, so the added 1 keeps seed 0 usable. The
  // order of the next() calls below decides the picture.
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFF) / 65535.0f;
  };
  const Color rust = Color::Bytes(120, 72, 38), grease = Color::Bytes(70, 58, 48);
  for (int blob = 0; blob < 26; ++blob) {
    float cx = next() * kSize, cy = next() * kSize, r = 3 + next() * 9;
    Color c = next() < 0.55f ? rust : grease;
    float strength = 0.55f + 0.4f * next();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Vertical distance counts 1.6 times, which makes smears wider than tall: a radius of 8
        // reaches 8 pixels sideways but 5 up or down.
        float d = std::hypot(x - cx, (y - cy) * 1.6f) / r;
        if (d >= 1) continue;
        float a = strength * (1 - d * d);
        Color old = tex->image.GetPixel(x, y);
        // Where blobs overlap the stronger one wins instead of adding up. With strength 0.8 and d
        // = 0.5 the alpha is 0.6, which replaces 0.4 but leaves 0.7 alone.
        if (a > old.a) tex->image.SetPixel(x, y, Color(c.r, c.g, c.b, a));
      }
  }
  return tex;
}

// Hangs the sparks on the knife's root rather than on the leaning model, so the blade's tilt does
// not turn them. At 70 a second living 0.35 s, about 24 are in the air at once. They start
// inactive and stay unseen until the object is switched on.
void AddSparks(GameObject* knife, KnifeSharpening& sharpening) {
  GameObject* sparks = GameObject::Create("VFX_Sharpen", knife);
  sparks->transform().SetLocalPosition(Vector3(0, 0.02f, 0));
  sparks->transform().SetLocalEulerAngles(Vector3(-60, 0, 0));
  ParticleLook look;
  look.rate = 70;
  look.lifetime = 0.35f;
  look.speedMin = 1.5f;
  look.speedMax = 3.0f;
  look.sizeMin = 0.03f;
  look.sizeMax = 0.06f;
  look.colorA = Color::Bytes(255, 230, 150);
  look.colorB = Color::Bytes(255, 170, 70);
  look.gravity = 1.2f;
  look.coneAngle = 35;
  look.additive = true;
  look.shrink = true;
  AddParticles(sparks, look);
  sparks->SetActive(false);
  sharpening.VFX_Sharpen = sparks;
}

}  // namespace

const std::vector<engine::TexturePtr>& DirtyBladeTextures() {
  static const std::vector<engine::TexturePtr> textures = {DirtTexture(3), DirtTexture(11),
                                                           DirtTexture(29)};
  return textures;
}

std::vector<engine::AudioClipPtr> WhetstoneClips() {
  std::vector<engine::AudioClipPtr> clips;
#ifdef EMBER_KNIFE_SYNTH
  using engine::synth::Sound;
  for (int i = 0; i < 3; ++i) {
    std::string name = "KnifeSharpening/Grillstone" + std::to_string(i + 1);
    if (auto clip = engine::AudioClips::Get(name)) {
      clips.push_back(clip);
      continue;
    }
    // Steel on wet stone: a gritty, hissing scrape with a faint ring.
    float seconds = 1.6f + 0.2f * i;
    Sound s = Sound::WhiteNoise(seconds, 300 + i).BandPass(2600 + 500 * i, 1.4f).Gain(0.8f);
    s.Mix(Sound::Crackle(seconds, 500 + 150 * i, 0.002f, 310 + i).BandPass(4200, 1.1f), 0, 0.7f);
    s.Mix(Sound::Sine(seconds, 3100 + 240 * i).Gain(0.05f), 0, 1);
    // The knife's audio source loops, so each clip has to join its own start without a click.
    s.Tremolo(5.0f + i, 0.3f).MakeLoopable(0.25f).Normalise(0.5f);
    auto clip = s.ToClip(name);
    engine::AudioClips::Register(clip);
    clips.push_back(clip);
  }
#endif
  return clips;
}

void BuildSharpeningKnife(GameObject& root, const CatalogueItem& item) {
  auto* sharpening = root.AddComponent<KnifeSharpening>();
  // The model leans on its edge; the blade runs away from the camera.
  GameObject* model = GameObject::Create("Model", &root);
  model->transform().SetLocalEulerAngles(Vector3(kBladeLean, -90, 0));

  std::vector<Vector2> outline = BladeOutline(item.shape);
  float length = 0;
  // Only x is shifted, so the spine height read below is unaffected. The cleaver, 1.32 long, ends
  // up running from -0.66 to 0.66.
  for (const Vector2& p : outline) length = std::max(length, p.x);
  // The origin sits at the middle of the edge.
  for (Vector2& p : outline) p.x -= length * 0.5f;
  engine::Mesh bladeMesh = Meshes::Extrusion(outline, kBladeThickness, Flat());
  auto blade = Mat("KnifeBlade_" + item.name, kSteel, engine::ShaderKind::DirtFade);
  blade->SetFloat("_AlphaTex", 1);
  GameObject* bladeObject = AddPart(model, "Blade", std::move(bladeMesh), blade);
  sharpening->MeshRendererKnife = bladeObject->GetComponent<engine::MeshRenderer>();

  float heel = -length * 0.5f;
  float spine = outline.back().y;
  auto handle = Mat("KnifeHandle_" + item.name, item.body);
  auto trim = Mat("KnifeTrim_" + item.name, item.accent);
  // Bolster, handle and rivets are placed from the heel and the spine height, so they follow any
  // outline. The bolster ends flush with the heel.
  AddPart(model, "Bolster", Meshes::Box(Vector3(0.08f, spine * 0.8f, 0.08f), Flat()), trim,
          Vector3(heel - 0.04f, spine * 0.45f, 0));
  AddPart(model, "Handle", Meshes::RoundedBox(Vector3(0.75f, 0.17f, 0.12f), 0.05f, 2, Flat()),
          handle, Vector3(heel - 0.45f, spine * 0.55f, 0));
  // Each rivet is 0.14 long and turned across the handle, which is 0.12 thick, so 0.01 shows on
  // either side.
  for (int i = 0; i < 3; ++i)
    AddPart(model, "Rivet" + std::to_string(i), Meshes::Cylinder(0.025f, 0.14f, 6, true, Flat()),
            trim, Vector3(heel - 0.2f - 0.2f * i, spine * 0.55f, 0), Vector3(90, 0, 0));

  AddSparks(&root, *sharpening);
  sharpening->TextureDirties = DirtyBladeTextures();
  sharpening->GrillstoneSFXs = WhetstoneClips();
  auto* source = root.AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = 0.8f;
  sharpening->source = source;
}

void RegisterSharpeningKnives() {
  // The builder holds a reference to the catalogue item, not a copy, so the list must stay in
  // place for as long as knives can be built.
  for (const CatalogueItem& item : KitchenKnifes())
    engine::Resources::RegisterTemplate(
        KnifeSharpeningScene::kKnifeFolder + item.name,
        [&item](GameObject& root) { BuildSharpeningKnife(root, item); });
}

}  // namespace ember::content
