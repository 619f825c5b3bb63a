// Lights and the scene's ambient settings.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // directional lights shine along +z of the object
  Color color = Color::White();
  float intensity = 1;
  float range = 10;  // point lights
};

enum class AmbientMode { Flat, Skybox };

// Per-world render settings; scenes set them when they are built.
struct RenderSettings {
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientLight = Color(0.45f, 0.42f, 0.40f);
  Color ambientSkyColor = Color(0.55f, 0.55f, 0.6f);
  Color ambientGroundColor = Color(0.3f, 0.27f, 0.25f);
  bool fog = false;
  Color fogColor = Color(0.5f, 0.5f, 0.5f);

  static RenderSettings& Current();  // of the current world
};

}  // namespace engine
