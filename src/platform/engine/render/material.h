// Materials: a shader kind plus named float, colour and texture properties
// ("_Color", "_MainTex", "_AlphaTex", "_BaseTex", "_FillAmount", "_PlusAlpha").
// Content picks the kind and the values; the renderer reads them.
//
// Paint layers (paint/paint_canvas.h): a PaintCanvas gives each material slot
// of its renderer its own copy of the material, carrying that slot's layer as
// "_PaintTex" (alpha = how much is painted there). A PaintedFood material also
// gets layer 1 as "_CookedTex" and layer 2 as "_BurntTex", so a food with the
// slots [raw (PaintedFood), "Mat_Well", "Mat_Burnt"] on a one-submesh mesh is
// drawn by slot 0 alone; slots past the mesh's submesh count only carry layers.
// Paint textures use the mesh's own UVs and clamp at the edges.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/image.h"
#include "platform/engine/math.h"

namespace engine {

// A texture is a CPU image the renderer uploads when its version changes.
struct Texture2D {
  std::string name;
  Image image;
  bool filterPoint = false;  // nearest-neighbour sampling
  bool repeat = true;        // wrap (else clamp)
};
using TexturePtr = std::shared_ptr<Texture2D>;

enum class ShaderKind {
  Lit,          // diffuse lit by the key light and ambient: _Color times _MainTex
  Unlit,        // _Color times _MainTex, no lighting
  Transparent,  // lit, alpha blended
  UnlitTransparent,
  PaintedFood,  // raw look, cooked layer (_CookedTex) and burnt layer (_BurntTex) by paint alpha
  DirtFade,     // _BaseTex under _MainTex (dirt) faded out where _AlphaTex is painted
  Liquid,       // coloured liquid filled up to _FillAmount (0..1 of the mesh height)
  CookedFinish, // _MainTex revealed by _PlusAlpha over the base
  Additive,     // additive blend (flames, glows)
};

struct Material {
  std::string name;
  ShaderKind kind = ShaderKind::Lit;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, TexturePtr, std::less<>> textures;
  int renderQueue = 2000;  // draw order: higher later; transparent kinds use 3000
  bool doubleSided = false;

  Material() = default;
  Material(std::string n, ShaderKind k, Color c = Color::White()) : name(std::move(n)), kind(k) {
    colors["_Color"] = c;
    if (k == ShaderKind::Transparent || k == ShaderKind::UnlitTransparent ||
        k == ShaderKind::Additive)
      renderQueue = 3000;
  }

  Color color() const { return GetColor("_Color", Color::White()); }
  void SetColor(Color c) { colors["_Color"] = c; }
  float GetFloat(std::string_view key, float fallback = 0) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
  }
  void SetFloat(const std::string& key, float v) { floats[key] = v; }
  Color GetColor(std::string_view key, Color fallback = Color::White()) const {
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
  }
  void SetColor(const std::string& key, Color c) { colors[key] = c; }
  TexturePtr GetTexture(std::string_view key) const {
    auto it = textures.find(key);
    return it == textures.end() ? nullptr : it->second;
  }
  void SetTexture(const std::string& key, TexturePtr t) { textures[key] = std::move(t); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
