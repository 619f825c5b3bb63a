// The loading screen of "LoadingScene": the game's name and a bar that fills
// while the services start and the first fetch runs.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine::ui {
class Image;
}

namespace content {

class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bar;  // filled horizontally

  void Update() override;
  // The bar's share for a moment of the start-up (rises with time, faster once
  // the services are up, never full before the start screen).
  static float Progress(float seconds, bool servicesUp);

  // Builds the screen under a new overlay canvas.
  static void Build();

 private:
  float elapsed_ = 0;
};

}  // namespace content
