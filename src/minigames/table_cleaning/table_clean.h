// The table-cleaning mini-game: pressing on the dirty cloth picks up the rag;
// while the finger moves the rag slides on an invisible plane over the table
// and wipes the cloth's dirt layer clean. When the measurement says the cloth
// is clean the rag goes, the cloth sparkles and the process hands back.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/paint/brush.h"
#include "platform/engine/render/material.h"

namespace engine {
class Camera;
class MeshRenderer;
class PaintCanvas;
namespace ui {
class EventSystem;
}
}  // namespace engine

namespace ember {

class TableClean : public engine::Component {
 public:
  static inline engine::Ref<TableClean> instance;

  engine::Brush brush;                                  // the wiping brush
  engine::Ref<engine::Camera> cam;                      // rays are cast from it
  engine::Ref<engine::GameObject> MovePlaneTransform;   // the plane the rag slides on
  engine::Ref<engine::GameObject> TableClothTransform;  // the rag
  engine::Ref<engine::MeshRenderer> ClothMeshRender;    // slot 0 dirt layer, slot 1 pattern
  std::vector<engine::TexturePtr> ClothesTexture;       // patterns, as TableCloth's clothes
  std::vector<engine::TexturePtr> DirtiesTexture;       // dirt pictures; one is drawn
  float timePainted = 0;                                // seconds of wiping on the cloth
  engine::ui::EventSystem* eventSystem = nullptr;       // found on first use
  engine::Ref<engine::PaintCanvas> paintCanvas;         // the cloth's canvas
  bool isPressed = false;                               // holding the rag
  bool isProcessStarted = false;                        // the first valid press has happened
  bool isDone = false;                                  // cleaning finished
  float prevTime = 0;
  float DefaultBrushScale = 0;
  float BrushRange = 1;  // 1..2

  // Burner_CleaningRange_TableCleaningProcess limited to 1..2.
  static float BrushRangeFrom(float tuned);

  void finish();

  void Awake() override;
  void Update() override;

 private:
  void Wipe();
  float lastSwish_ = -1;
};

}  // namespace ember
