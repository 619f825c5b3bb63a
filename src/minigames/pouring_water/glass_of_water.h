// Pouring water: while the finger is down the pitcher rises, tilts and pours,
// and follows the finger sideways; the glass, at one of three places, fills
// only while the stream falls on it. The pitcher holds 2.5 s of pouring and
// the glass is full after 2 s on target; a glass at least 90 % full when the
// pouring ends wins, anything less shows the retry panel.
#pragma once

#include "platform/engine/engine.h"

namespace engine {
class Camera;
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace engine

namespace ember {

class WaterMat;

class GlassOfWater : public engine::Component {
 public:
  static inline engine::Ref<GlassOfWater> instance;

  static constexpr float kRise = 2.5f;         // how far the pitcher lifts while pouring
  static constexpr float kRiseSpeed = 15.0f;   // units per second
  static constexpr float kTiltStep = 1.8f;     // degrees per frame towards the pouring tilt
  static constexpr float kReturnSpeed = 5.0f;  // share of the way back per second
  static constexpr float kWinningFill = 0.9f;  // the glass must be this full
  static constexpr float kResultDelay = 0.5f;  // seconds between the end and the verdict
  static constexpr int kPostStep = 7;          // the analytics step of this process

  // Pivot and glass local positions, by GlassPosIndex.
  static constexpr engine::Vector3 kPivotPositions[3] = {
      {-6.5f, 2.586f, 31.4f}, {-4.5f, 2.586f, 31.4f}, {-5.0f, 2.586f, 31.4f}};
  static constexpr engine::Vector3 kGlassPositions[3] = {
      {-4.5f, 1.783f, 31.39f}, {-5.5f, 1.783f, 31.39f}, {-6.5f, 1.783f, 31.39f}};

  engine::Ref<engine::Camera> cam;                      // turns the finger into a world x
  engine::Ref<engine::ParticleSystem> Stream;           // the pouring stream
  engine::Ref<engine::GameObject> PRBarGroup;           // its child "PRBar" is the pitcher's bar
  engine::Ref<engine::GameObject> PouringWaterResult;   // retry panel; child 0 is the button
  engine::Ref<engine::GameObject> PouringWaterGroup;    // the hint, gone at the first touch
  engine::Ref<engine::GameObject> PouringWaterSuccess;  // "FULL GLASS!", shown for a full glass
  engine::Ref<engine::GameObject> Glass;                // the glass (tagged "Glass")
  int GlassPosIndex = 0;                                // 0, 1 or 2
  float timeToPour = 2.5f;                              // seconds of water in the pitcher
  engine::Ref<engine::GameObject> point;                // the spout
  engine::Vector3 initPos{0, 0, 0};                     // the pivot's rest position (local)
  engine::Vector3 distanceVFXStream{0, 0, 0};           // stream offset from the pivot
  engine::Vector3 initRotation{-90, 270, -90};          // the pivot standing upright
  bool isPressed = false;                               // the finger is down
  bool isProcessStarted = false;                        // the first touch happened
  bool isDone = false;                                  // the pouring has ended
  float camZ = 0;                                       // depth of the pitcher before the camera
  float fillAmount = 0;                                 // share of the pitcher poured
  float prevTime = 0;                                   // game time of the last pour step
  float totalTime = 0;                                  // seconds poured in all
  engine::Ref<WaterMat> waterMat;                       // the pitcher's water
  engine::Ref<WaterMat> glassWaterMat;                  // the glass's water
  engine::Ref<engine::ui::Image> PRBar;                 // the pitcher's bar

  void Retry();            // the retry button: the process plays again
  void Debug_NextStage();  // fills the glass and ends as a win

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Transform& Pivot() const;
  void Press();
  void Lift();
  void Finish();
  void HandBack(bool retry);
  void PourStep();
  engine::Task Pour();
  engine::Task Rise();
  engine::Task Return();
  engine::Task Verdict();
  engine::Coroutine pour_, rise_, return_;
  bool finished_ = false;
};

}  // namespace ember
