// The 3D previews of the store: while it is open on a family, its selected
// item is shown. Burners, knives and nozzles stand on a preview stage seen by
// their own camera (the restaurant steps aside); decorations stand on the
// restaurant's table while the main camera moves closer. Each preview takes
// its family's three store events (open, close, item selected) when it starts.
#pragma once

#include <functional>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace ember {

class Store;

// Where a model copy stands under its preview object.
struct PreviewPose {
  engine::Vector3 localPosition;
  engine::Vector3 worldEuler;
};

// What the three stage previews share.
class ReviewStage : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainCamera;       // the start screen's camera object
  engine::Ref<engine::GameObject> CameraReview;     // this preview's camera object
  engine::Ref<engine::GameObject> RestaurantGroup;  // hidden during a preview
  engine::Ref<engine::Animator> anim;               // the main camera's (knife and nozzle)
  engine::Ref<engine::AudioSource> source;  // burner and nozzle: sounds while a touch is held
  bool isOpen = false;
  float turnSpeed = 24;  // degrees per second the copy turns on the stage
  // Where on the screen (0 bottom .. 1 top) the copy is framed: above the
  // store's panel, which covers the lower part.
  float frameHeight = 0.79f;

  void Open();
  void Close();
  void Select(const std::string& name);
  engine::GameObject* clone() const { return clone_.get(); }

  void Update() override;

 protected:
  virtual std::string FamilyKey() const = 0;
  virtual std::string ResourcePrefix() const = 0;
  virtual PreviewPose PoseFor(const std::string& name) const = 0;
  virtual void BeforeReplace() {}                  // the old copy's effects stop
  virtual void AfterPlace(engine::GameObject*) {}  // the new copy's effects start
  virtual void AfterClose() {}
  void TakeEvents(std::function<void()>& open, std::function<void()>& close,
                  std::function<void(const std::string&)>& click);
  void PlayCameraBack();
  // Puts this preview's camera in front of the copy, far enough to see all of it.
  void FrameCopy(engine::GameObject* copy);
  engine::Ref<engine::GameObject> clone_;
  float turned_ = 0;                // degrees turned since placed
  engine::Vector3 pivot_{0, 0, 0};  // the copy turns about its middle
};

// Burners: the flame burns on the copy; a touch off the store's buttons roars it.
class ReviewBurner : public ReviewStage {
 public:
  static inline engine::Ref<ReviewBurner> instance;
  engine::Ref<engine::GameObject> FireEffect;  // the flame of the copy
  engine::GameObject* burnerClone() const { return clone(); }
  // Stills what the copy would do in play (the held burner follows the
  // finger); set by the scene that builds the preview, which knows the burner.
  std::function<void(engine::GameObject*)> quietCopy;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  std::string FamilyKey() const override;
  std::string ResourcePrefix() const override { return "burnerGroup/"; }
  PreviewPose PoseFor(const std::string& name) const override;
  void BeforeReplace() override;
  void AfterPlace(engine::GameObject* copy) override;
  void AfterClose() override;
};

class ReviewKitchenKnife : public ReviewStage {
 public:
  static inline engine::Ref<ReviewKitchenKnife> instance;
  engine::GameObject* kitchenKinfeClone() const { return clone(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  std::string FamilyKey() const override;
  std::string ResourcePrefix() const override { return "CutFood/"; }
  PreviewPose PoseFor(const std::string&) const override;
  void AfterClose() override { PlayCameraBack(); }
};

// Nozzles: the water jet sprays from the copy; a touch off the buttons hisses the hose.
class ReviewNozzle : public ReviewStage {
 public:
  static inline engine::Ref<ReviewNozzle> instance;
  engine::Ref<engine::GameObject> HoseWaterEffect;  // the jet of the copy
  engine::GameObject* nozzleClone() const { return clone(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  std::string FamilyKey() const override;
  std::string ResourcePrefix() const override { return "Nozzles/"; }
  PreviewPose PoseFor(const std::string&) const override;
  void BeforeReplace() override;
  void AfterPlace(engine::GameObject* copy) override;
  void AfterClose() override;
};

// Decorations: the selected one stands on the restaurant's table.
class ReviewDecorations : public engine::Component {
 public:
  static inline engine::Ref<ReviewDecorations> instance;
  std::vector<const engine::Template*> DecorationsObjects;  // one per catalogue name
  engine::Ref<engine::GameObject> menuObject;               // the start screen's menu
  engine::Ref<engine::GameObject> parent;                   // "TableGroup"
  engine::Ref<engine::GameObject> msgCloud;                 // the customer's speech bubble
  engine::Ref<engine::GameObject> DecorationsClone;
  engine::Ref<engine::Animator> anim;        // the main camera's
  std::vector<std::string> DecorationNames;  // the template names, in the same order
  engine::Vector3 modelOffset{0, 0, 0};      // where a copy stands under `parent`

  void showMsgCloud();
  void Open();
  void Close();
  void Select(const std::string& name);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task ShowCloudLater();
  void FindCloud();
};

// A touch went down or up this frame away from every UI element.
bool TouchDownOffUI();
bool TouchUpOffUI();

}  // namespace ember
