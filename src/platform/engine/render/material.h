// Materials: a shader kind plus named float, colour and texture properties.
// Content picks the kind and the values; the renderer reads them.
//
// Properties every kind reads:
//   "_Color" (colour, white)      tint; its alpha is the opacity of blended kinds
//   "_MainTex" (texture, white)   multiplied with "_Color" (PaintedFood: the raw look)
//   "_MainTex_ST" (colour)        tiling in r, g and offset in b, a (default 1, 1, 0, 0)
//   "_Smooth" (float, 0)          1: shade with the mesh normals; 0: flat facets (the
//                                 low-poly look), whatever the normals say
// Per kind:
//   PaintedFood   "_CookedTex" paint layer: where its alpha is painted the food shows
//                 "_CookedColor" x "_MainTex"; "_BurntTex" paint layer likewise with
//                 "_BurntColor", laid over the cooked look. Only the layers' alpha
//                 counts (the brush colour does not show).
//   DirtFade      clean look "_Color" x "_CleanTex"; the dirt picture "_BaseTex"
//                 (or "_MainTex" when there is no "_BaseTex") lies over it, except
//                 where the paint layer "_PaintTex" has alpha (washed or wiped off);
//                 the float "_AlphaTex" (1) scales the whole dirt: 0 shows it clean.
//   Liquid        only the part of the mesh below "_FillAmount" (0..1, default 1) of
//                 its world-space height is drawn, so the surface stays level; the
//                 inside faces seen through the cut show "_SurfaceColor" (default a
//                 lighter "_Color"), which reads as the liquid's top.
//   CookedFinish  "_Color" x "_MainTex" with "_PlusAlpha" added to its alpha, blended.
//   Additive      "_Color" x "_MainTex" added to what is behind, scaled by alpha.
//
// Paint layers (paint/paint_canvas.h): a PaintCanvas gives each material slot
// of its renderer its own copy of the material, carrying that slot's layer as
// "_PaintTex" (alpha = how much is painted there). A PaintedFood material also
// gets layer 1 as "_CookedTex" and layer 2 as "_BurntTex", so a food with the
// slots [raw (PaintedFood), "Mat_Well", "Mat_Burnt"] on a one-submesh mesh shows
// both layers through slot 0. Slots past the last submesh draw it again, so
// such layer-only slots should draw nothing of their own (UnlitTransparent with
// a clear "_Color"). Layers start as transparent white (rgb 1, alpha 0), use
// the mesh's own UVs and clamp at the edges.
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
  PaintedFood,   // raw look, cooked layer (_CookedTex) and burnt layer (_BurntTex) by paint alpha
  DirtFade,      // dirt (_BaseTex) over the clean look, gone where _PaintTex is painted
  Liquid,        // coloured liquid filled up to _FillAmount (0..1 of the mesh height)
  CookedFinish,  // _MainTex with _PlusAlpha added to its alpha
  Additive,      // additive blend (flames, glows)
};

struct Material {
  std::string name;
  ShaderKind kind = ShaderKind::Lit;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, TexturePtr, std::less<>> textures;
  int renderQueue = 2000;  // draw order: higher later; 2500 and up draw blended, back to front
  // Faces are drawn from both sides unless this is set; then faces wound
  // counter-clockwise as the camera sees them are skipped (see mesh.h).
  bool cullBackFaces = false;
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

// Looks of PaintedFood when the material does not name its own.
inline constexpr Color kDefaultCookedColor{0.62f, 0.38f, 0.18f, 1.0f};
inline constexpr Color kDefaultBurntColor{0.13f, 0.09f, 0.07f, 1.0f};

}  // namespace engine
