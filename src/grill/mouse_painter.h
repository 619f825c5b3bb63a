// The burner's painter: turns the griddle, casts the flame's rays, paints the
// food cooked (and burnt where the flame dwells), sends the customer's emotion
// icons, and measures the cooked and burnt coverage that fill the progress bar
// and decide the stars.
#pragma once

#include <vector>

#include "grill/grill_rules.h"
#include "platform/engine/engine.h"
#include "platform/engine/paint/brush.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/render/material.h"

namespace ember {

class MousePainter : public engine::Component {
 public:
  static inline engine::Ref<MousePainter> instance;

  engine::Brush brush{0.2f};  // used for every stroke; its scale is a share of the texture
  const engine::Template* BubblePopPref = nullptr;  // bubble spawned on the food
  engine::Ref<engine::GameObject> Griddle;          // the turntable carrying the food
  float ratioBurningArea = 35;  // percent of the paint area that counts as all of it

  static inline engine::Ref<engine::GameObject> LightB;  // flame light on the food
  static inline engine::Ref<engine::GameObject> LightC;  // stage light, on at the first touch
  static inline bool Burning = false;                    // a finger is down in the Burner phase
  static inline bool HitBurnObject = false;              // this frame's ray hit food
  static inline bool HitGriddle = false;                 // this frame's ray hit the griddle
  static inline engine::Vector3 PaintPosition{0, 0, 0};  // flame's screen point
  static inline bool gameStarted = false;                // first touch of the phase happened

  std::vector<engine::Ref<engine::GameObject>> BubblePops;  // bubbles found by tag
  int numberOfFrames_1 = 0;                                 // frame counter
  int timeToBurnt = 40;                                     // dwell frames after which a spot burns
  bool lightBActive = false;
  bool forCheckResult = false;  // a stroke happened since the last progress check
  float brushRadius = 0;        // pixels
  float targetTimePaint = 10;   // seconds of painting before the bar may be full
  float currentTimePaint = 0;   // seconds painted so far
  float TurnTableSpeed = 1;
  float ProcessSpeed = 1;
  int HapticTypesBurner = 0;
  bool DisableBurnedState = false;
  bool gameCompeleted = false;  // the burnt measurement has run
  engine::Vector2 brushPoints[5];
  engine::TexturePtr paintedTexture;  // the layer texture last measured

  // The dwell of the flame on one spot (tempPosition, numberOfFrames_2).
  grill::DwellTracker dwell;
  // Progress last measured, 0..1 (the bar target).
  float lastFill = 0;

  static void StartGame();
  void FetchDataConfig();
  // The first hit on food among the five brush rays, else the last hit of any
  // kind; keys under any ray are picked up. False when no ray hit.
  bool CheckRaycast(engine::Vector3 screenPoint, engine::RaycastHit& result, bool& onFood);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task ProgressCheck();
  engine::Task BurntCheck();
  void PaintStep();
  void SpawnBubble(const engine::Vector3& at);
  bool fingerLiftedThisFrame_ = false;
};

}  // namespace ember
