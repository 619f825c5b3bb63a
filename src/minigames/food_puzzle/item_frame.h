// A slot of a shelf: free (its own colour, collider on, so a dragged food can
// claim it) or occupied (the entry colour, collider off).
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

namespace ember::MiniGame {

class FrameGroup;
class PuzzleFood;

class ItemFrame : public engine::Component {
 public:
  engine::Color entryColor{0, 1, 0, 1};           // colour of an occupied frame
  engine::Ref<engine::MeshRenderer> frame;        // the slot's picture; its material is its own
  engine::Color defaultColor;                     // colour of a free frame, the picture's own
  engine::Ref<engine::BoxCollider> thisCollider;  // on only while the frame is free
  engine::Ref<FrameGroup> frameGroup;             // the shelf above the frame
  engine::Ref<PuzzleFood> setFood;                // the food sitting here

  void Awake() override;

  // Seats the starting food without checking the shelf.
  void Initialize(PuzzleFood* food);
  // true: occupied; false: free.
  void SetActive(bool occupied);
  PuzzleFood* SetFood() const { return setFood.get(); }
  // Stores the food; a food (not none) makes the shelf check itself.
  void SetSetFood(PuzzleFood* food);

 private:
  void Paint(engine::Color color);
};

}  // namespace ember::MiniGame
