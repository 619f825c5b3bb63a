// The pointer forwarder: a press on its UI area reaches every receiver at and
// below its target, as "<type>MouseDown" and "<type>MouseUp".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grill/ui_button_tool.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"

using namespace engine;
using namespace engine::ui;
using ember::ButtonType;
using ember::UIButtonTool;

namespace {

// Keeps messages in the order they arrive and never clears them, so comparing the whole vector
// catches a missing, repeated or misordered message.
struct Recorder : Component, ember::IToolMessageReceiver {
  std::vector<std::string> heard;
  void OnToolMessage(std::string_view message) override { heard.emplace_back(message); }
};

}  // namespace

TEST(UIButtonTool, ForwardsPressAndReleaseToTheTargetAndItsActiveChildren) {
  World world;
  ScriptedInput input;
  world.SetInputDriver(&input);
  GameObject* canvas = Layout::CreateCanvas("Canvas", {540, 960});
  GameObject* area = Layout::CreateUIObject("PlayArea", canvas);
  // The area is centred on {270, 480} and as large as the canvas, so the presses below land in its
  // middle.
  Layout::Place(area->GetComponent<RectTransform>(), {0, 0}, {270, 480}, {540, 960},
                Vector2(0.5f, 0.5f));
  area->AddComponent<engine::ui::Image>();
  auto* tool = area->AddComponent<UIButtonTool>();
  tool->buttonType = ButtonType::PlayArea;

  GameObject* target = GameObject::Create("Stage");
  auto* top = target->AddComponent<Recorder>();
  auto* below = GameObject::Create("Child", target)->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("Off", target);
  auto* inactive = off->AddComponent<Recorder>();
  // An inactive child of the target and an active object outside it each break one condition for
  // delivery, so a failure shows which one was dropped.
  off->SetActive(false);
  auto* outside = GameObject::Create("Elsewhere")->AddComponent<Recorder>();
  tool->OnClick = target;
  world.StepFixed();

  input.Press({270, 480});
  // Run before the release, so the check below proves the down message goes out with the press and
  // not together with the up message.
  world.RunFrames(2);
  EXPECT_EQ(top->heard, std::vector<std::string>{"PlayAreaMouseDown"});
  input.Release();
  world.RunFrames(2);
  const std::vector<std::string> both{"PlayAreaMouseDown", "PlayAreaMouseUp"};
  EXPECT_EQ(top->heard, both);
  EXPECT_EQ(below->heard, both);
  EXPECT_TRUE(inactive->heard.empty());
  EXPECT_TRUE(outside->heard.empty());

  // Without a target nothing is sent and nothing fails.
  tool->OnClick = nullptr;
  input.Tap({270, 480});
  world.RunFrames(3);
  // Still the two messages of the first press; a forwarded tap would have made the list longer.
  EXPECT_EQ(top->heard, both);
}
