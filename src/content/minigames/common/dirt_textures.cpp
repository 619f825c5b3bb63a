/*
 * Paints dirt pictures pixel by pixel and supplies the material and the particle burst that go
 * with them. DirtTexture fills the image with a thin film, then lets Blot stamp smears, grease and
 * crumbs at places drawn from a Hash started from the seed. The number and order of the draws
 * shape the picture, so an extra draw changes everything painted after it.
 */
#include "content/minigames/common/dirt_textures.h"

#include <cmath>
#include <cstdint>

#include "content/models/model_kit.h"

namespace ember::content {

using engine::Color;

namespace {
// A small deterministic generator: content looks the same every run without
// drawing from the game's random numbers.
struct Hash {
  uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits and keeps 24, which a float holds exactly, so the result can be 0 but
    // never reaches 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Centre and radius are fractions of the image width. The loop bounds go one pixel further out
// because the casts truncate: centre 0.5 and radius 0.1 on 128 pixels scan 50 to 77.
void Blot(engine::Image& image, float cx, float cy, float r, Color c, float alpha) {
  int n = image.width;
  for (int y = static_cast<int>((cy - r) * n) - 1; y <= static_cast<int>((cy + r) * n) + 1; ++y)
    for (int x = static_cast<int>((cx - r) * n) - 1; x <= static_cast<int>((cx + r) * n) + 1; ++x) {
      // Lets a blot hang over the border.
      if (x < 0 || y < 0 || x >= n || y >= image.height) continue;
      float dx = (x + 0.5f) / n - cx, dy = (y + 0.5f) / n - cy;
      float d = std::sqrt(dx * dx + dy * dy) / r;
      if (d >= 1) continue;
      // Full strength out to 0.7 of the radius, then a straight fade to nothing: at 0.85 half the
      // alpha is left.
      float a = alpha * (d < 0.7f ? 1.0f : (1 - d) / 0.3f);
      Color old = image.GetPixel(x, y);
      // The stronger alpha wins, so a blot's soft rim never thins the film or a darker spot
      // beneath it. Grease at 0.85 cannot cover the core of a smear at 0.95, while crumbs at 1
      // can.
      if (a <= old.a) continue;
      image.SetPixel(x, y, Color(c.r, c.g, c.b, a));
    }
}
}  // namespace

engine::TexturePtr DirtTexture(int seed, const DirtLook& look, int size) {
  auto texture = std::make_shared<engine::Texture2D>();
  texture->name = "Dirt" + std::to_string(seed);
  texture->repeat = false;
  engine::Image& image = texture->image;
  Color film = engine::Lerp(look.smear, look.grease, 0.5f);
  image.Resize(size, size, Color(film.r, film.g, film.b, look.film));
  // The multiplication wraps and throws neighbouring seeds far apart.
  Hash h{static_cast<uint32_t>(seed * 2654435761u + 17)};
  // Smears: chains of overlapping blots.
  for (int s = 0; s < 7; ++s) {
    float x = h.Next(), y = h.Next(), dx = (h.Next() - 0.5f) * 0.08f,
          dy = (h.Next() - 0.5f) * 0.08f;
    float r = 0.05f + h.Next() * 0.06f;
    for (int k = 0; k < 6; ++k)
      Blot(image, x + dx * k, y + dy * k, r * (1 - k * 0.08f), look.smear, 0.95f);
  }
  for (int s = 0; s < 9; ++s)
    Blot(image, h.Next(), h.Next(), 0.03f + h.Next() * 0.05f, look.grease, 0.85f);
  for (int s = 0; s < 40; ++s)
    Blot(image, h.Next(), h.Next(), 0.008f + h.Next() * 0.01f, look.crumb, 1.0f);
  return texture;
}

engine::MaterialPtr DirtFadeMaterial(const std::string& name, Color clean, engine::TexturePtr dirt,
                                     engine::TexturePtr cleanTexture) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::DirtFade, clean);
  m->SetTexture("_BaseTex", std::move(dirt));
  if (cleanTexture) m->SetTexture("_CleanTex", std::move(cleanTexture));
  m->SetFloat("_AlphaTex", 1);
  return m;
}

engine::GameObject* AddCleanSparkle(engine::GameObject* parent, engine::Vector3 position,
                                    engine::Vector3 euler, float size) {
  engine::GameObject* blick = engine::GameObject::Create("VFX_Blick", parent);
  blick->transform().SetLocalPosition(position);
  blick->transform().SetLocalEulerAngles(euler);
  ParticleLook stars;
  stars.burst = 80;
  stars.lifetime = 1.3f;
  // Size scales speed and star size, but not the count or lifetime. The burst does not start by
  // itself, so the caller has to play it.
  stars.speedMin = 1.5f * size;
  stars.speedMax = 3.5f * size;
  stars.sizeMin = 0.08f * size;
  stars.sizeMax = 0.2f * size;
  stars.coneAngle = 85;
  stars.colorA = Color::Bytes(255, 250, 200);
  stars.colorB = Color::Bytes(255, 215, 90);
  stars.additive = true;
  stars.loop = false;
  stars.playOnAwake = false;
  stars.shrink = true;
  AddParticles(blick, stars);
  return blick;
}

}  // namespace ember::content
