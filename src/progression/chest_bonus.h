// Keys and the chest bonus: the key slots of the game screen and, after the
// result has paid, the chest screen that three keys open. Each chest costs a
// key; one may hold an item of the chosen store pages, the others a few coins.
// When the keys run out a rewarded advert refills them; declining ends the
// bonus and remembers the item so that it comes up less often.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace ember {

class Chest;

// A short pop of light played where a chest opens.
class UiBurst : public engine::Component {
 public:
  void Play();  // shows the burst, grows and fades it, then hides it
  void Stop();
  bool playing() const { return playing_; }

 private:
  engine::Task Run();
  bool playing_ = false;
};

class ChestBonus : public engine::Component {
 public:
  static inline engine::Ref<ChestBonus> instance;

  engine::Ref<engine::Camera> UICamera;              // draws the screen when effects show in front
  engine::Ref<engine::ui::Canvas> UICanvasRefe;      // the chest screen's canvas
  std::vector<engine::Ref<engine::ui::Image>> keys;  // heads-up key slots
  std::vector<engine::Ref<engine::ui::Image>> keysOnChestBonus;  // keys on the chest screen
  engine::Ref<UiBurst> VFX_Chest_coin, VFX_Chest_best;
  engine::Ref<engine::Camera> prevCamera;  // the canvas's own camera, remembered
  std::vector<engine::Ref<Chest>> chests;
  engine::Ref<engine::GameObject> TransformSkin;       // preview of the item prize
  engine::Ref<engine::GameObject> TransformCoinPanel;  // preview of the best coin prize
  engine::Ref<engine::GameObject> KeyPanel;            // the chest screen's key display
  engine::Ref<engine::GameObject> AdsPanel;            // first child: the decline button
  engine::SpritePtr SpriteKey, SpriteKeyLock;
  float timeDelayToShowNoThanks = 2;
  std::string currItemName;  // the item of this bonus's item chest
  std::string keyStore;      // its family, "burners" or "decorations"
  int BoxOpened = 0;

  static int KeysCollected();
  static void SetKeysCollected(int keys);  // capped at 3, saved at once
  static int LatestLevelReceivedKey();
  static void SetLatestLevelReceivedKey(int level);
  static std::string ChestBonusIgnoreItems();
  static void SetChestBonusIgnoreItems(const std::string& items);

  void Show();       // after the result has paid: the chest screen, or back to the start screen
  void unlockKey();  // a flying key has reached its slot
  engine::Vector3 GetKeyPoint(engine::Transform& key);  // where a flying key lands
  void watchAds(engine::ui::Button* button);            // refills the keys by an advert
  void NoThanks();                                      // declines and leaves
  void updateKeys();
  void updateKeysOnChestBonus();
  void SetCameraMode(bool withCamera);  // draws the chest screen through UICamera or as overlay

  bool shown() const { return shown_; }
  int itemChest() const { return itemChest_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class Chest;
  void Open(Chest& chest);
  void UseKey();
  void GrantItem(int index);
  bool shown_ = false;
  bool leaving_ = false;
  bool advertPending_ = false;
  int itemChest_ = -1;
};

class Chest : public engine::Component {
 public:
  int Index = 0;
  engine::SpritePtr SpriteChestOpened;
  engine::Ref<engine::GameObject> CoinPanel;    // child "CoinPanel": the coins won
  engine::Ref<engine::GameObject> SpecialItem;  // child "SpecialItem": the item won
  int CoinReward = 0;
  int IndexOfSkin = -1;
  bool isSkin = false;
  bool isOpened = false;

  void openChest();  // bound to the chest's button

  void Awake() override;
};

}  // namespace ember
