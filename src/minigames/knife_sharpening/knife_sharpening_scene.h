// The knife-sharpening process: puts the store's selected knife on the
// placeholder's spot and, when it is sharp, runs the finish sequence (the
// reward panel, or a caption and a timed hand-back).
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/engine.h"

namespace ember {

class KnifeSharpeningScene : public engine::Component {
 public:
  static inline engine::Ref<KnifeSharpeningScene> instance;

  static constexpr const char* kKnifeFolder = "KnifeSharpening/";

  engine::Ref<engine::GameObject> KnifeTransform;    // the placeholder knife
  int SharpeningTimesToComplete = 10;                // full strokes to sharpen
  std::vector<std::function<void()>> OnLevelFinish;  // raised once when sharp

  void finish();
  void NextScene();
  void Debug_NextStage();
  void initKitchenKnife();
  // The knife being sharpened (the selected one, or the placeholder).
  engine::GameObject* knife() const { return knife_.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> knife_;
  bool finished_ = false;
};

}  // namespace ember
