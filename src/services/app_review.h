// The app-rating prompt on the level-2 result: five stars, the last choice
// kept in "AppRating"; enough stars offer the store page.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine::ui {
class Image;
}

namespace ember {

class AppReview : public engine::Component {
 public:
  static inline engine::Ref<AppReview> instance;

  std::vector<engine::Ref<engine::ui::Image>> Stars;  // five, left to right
  engine::SpritePtr StarReview, StarReviewBG;         // a chosen and an open star
  engine::Ref<engine::GameObject> ButtonCancel, ButtonSubmit, ButtonNotNow;
  int MinStarForSubmit = 4;
  std::string AppURL;  // the store page (build settings)

  static int AppRating();
  static void SetAppRating(int stars);  // at most 5

  void Open();
  void Close();
  bool isOpen() const;
  void StarClick(int index);
  void OpenStore();
  void UpdateStarButtons();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ember
