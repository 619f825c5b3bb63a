// The seasoning tools of the Seasoning phase: a grinder that drops granules and
// a squeeze bottle that drops sauce. While the finger is down on the play area
// the tool tips over, follows the finger and lets one portion go after another;
// each portion moves the stage's seasoning bar on.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace ember {

// The seasoning a tool holds; the names are shown to the player as they stand.
enum class spiceType : int32_t {
  Cheese = 0,
  Demiglace = 1,
  Garlic = 2,
  Ketchup = 3,
  Maple_Syrup = 4,
  Mayonnaise = 5,
  Mushroom = 6,
  Mustard = 7,
  Nut = 8,
  Olive_Oil = 9,
  Parsley = 10,
  Pepper = 11,
  Red_Chili = 12,
  Salt = 13,
  Green_Papper = 14,
  Red_Pepper = 15,
  Treasure = 16,
};
const char* SpiceTypeName(spiceType type);

// Announces the tool's seasoning in the speech cloud when the tool shows.
class SpiceType : public engine::Component {
 public:
  spiceType type = spiceType::Salt;
  void OnEnable() override;
};

// What grinders and bottles share: the drag that follows the finger, the
// portion rhythm and the return to rest.
class SeasoningTool : public engine::Component {
 public:
  int Total = 300;                          // portions that fill the bar (scaled at start)
  engine::Vector2 DragPosOffset{0, -1.5f};  // between finger and tool
  engine::Vector3 InitialPos{0, 0, 0};      // rest pose, local
  engine::Quaternion InitialRotation{1, 0, 0, 0};
  engine::Vector3 InitialPosTypeB{0, 0, 0};  // anchor of the relative drag
  bool InitialPosTypeBSet = false;
  engine::Vector3 targetPos{0, 0, 0};
  engine::Vector3 prevMousPos{0, 0, 0};
  engine::Vector3 targetMousPos{0, 0, 0};
  int Remaining = 0;   // portions left
  int DelayPuff = 20;  // frames of touch before the first portion
  bool Touched = false;
  int TouchedTime = 0;  // frames since the touch began
  std::string Type;     // name of the tool's spiceType
  float SwipMoveSpeed = 1;
  float ProcessSpeed = 1;

  void Start() override;
  void Update() override;

 protected:
  virtual float RestHeight() const = 0;           // local y while in use
  virtual engine::Vector3 TiltEuler() const = 0;  // world rotation while in use
  virtual bool PortionFrame() const { return true; }
  virtual void ReleasePortion() = 0;
  virtual void OnToolStart() {}
  virtual void OnTouchDown() {}
  virtual void OnRelease() {}
  virtual void OnEmptied() {}
  virtual void EveryTouchedFrame() {}

 private:
  void TouchDown();
  void Drag();
  void Release();
  engine::Task ReturnToRest();
};

// The granule tool: Normal grinders grind downwards, Reverse ones are turned
// upside down and show their contents.
class NutGrinder : public SeasoningTool {
 public:
  enum class NutType { Normal = 0, Reverse = 1 };

  NutType nutType = NutType::Normal;
  std::vector<const engine::Template*> NutPrefs;         // granule templates
  int DelayPerDrop = 1;                                  // frames between portions
  std::vector<engine::Ref<engine::GameObject>> NutPool;  // granules shown inside (Reverse)
  engine::Ref<engine::GameObject> Contents;              // the visible filling, gone when empty

  NutGrinder() { DelayPuff = 20; }

 protected:
  float RestHeight() const override { return nutType == NutType::Normal ? 3.0f : 4.0f; }
  engine::Vector3 TiltEuler() const override;
  bool PortionFrame() const override { return TouchedTime % DelayPerDrop == 0; }
  void ReleasePortion() override;
  void OnToolStart() override;
  void OnTouchDown() override;
  void OnRelease() override;
  void OnEmptied() override;
  void EveryTouchedFrame() override;

 private:
  engine::Task StartLoopLater();
  const engine::Template* RandomPref() const;
};

// The sauce tool.
class KetchupBottle : public SeasoningTool {
 public:
  const engine::Template* SaucePref = nullptr;  // the sauce-drop template

  KetchupBottle() { DelayPuff = 30; }

 protected:
  float RestHeight() const override { return 4.0f; }
  engine::Vector3 TiltEuler() const override { return {210, 0, 0}; }
  void ReleasePortion() override;
  void OnTouchDown() override;
  void OnRelease() override;

 private:
  engine::Task SaucesSounds();
};

}  // namespace ember
