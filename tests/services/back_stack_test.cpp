// The back stack: the newest open panel answers back, and a panel that closed
// by itself or was destroyed is passed over.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "services/back_button.h"

namespace {

struct Panel : engine::Component {
  bool open = false;
  int backs = 0;
  void Open() {
    open = true;
    ember::BackStack::Push(
        this, [this] { return open; },
        [this] {
          ++backs;
          open = false;
          return true;
        });
  }
};

Panel* MakePanel(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<Panel>();
}

TEST(BackStack, TheNewestOpenPanelAnswersAndClosedOrDestroyedOnesArePassedOver) {
  engine::World world;
  Panel* store = MakePanel("Store");
  Panel* settings = MakePanel("Settings");
  Panel* review = MakePanel("Review");
  EXPECT_FALSE(ember::BackStack::Back().has_value()) << "nothing is open";

  store->Open();
  settings->Open();
  review->Open();
  review->open = false;  // closed by its own button
  EXPECT_EQ(ember::BackStack::Back(), true);
  EXPECT_EQ(settings->backs, 1);
  EXPECT_EQ(review->backs, 0);

  // Opened again, a panel goes back on top.
  settings->Open();
  store->Open();
  EXPECT_EQ(ember::BackStack::Back(), true);
  EXPECT_EQ(store->backs, 1);

  engine::DestroyImmediate(settings->gameObject());
  EXPECT_FALSE(ember::BackStack::Back().has_value());
}

}  // namespace
