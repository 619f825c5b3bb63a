/*
 * Feeds scripted pointer and key input into a World and checks which UI object receives it and
 * what the widget makes of it. Input is queued on the ScriptedInput driver and takes effect as
 * frames are stepped, so a test queues, runs a few frames and then looks at counters, logs or
 * widget state. The tests go from picking the topmost target, through clicks, drags and bubbling,
 * to whole widgets such as input fields, toggles and dropdowns.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A canvas of screen pixels (540 x 960) with helpers to add buttons.
struct UIFixture : ::testing::Test {
  World world;
  ScriptedInput input;
  GameObject* canvas = nullptr;

  void SetUp() override {
    world.SetInputDriver(&input);
    // The canvas has the size of the default screen, so one canvas unit is one pixel and the same
    // numbers serve for placing elements and for tapping them.
    canvas = Layout::CreateCanvas("Canvas", {540, 960});
  }

  // The anchor is the canvas's lower left corner and the pivot the middle, so center {100, 100}
  // with size {100, 100} covers 50 to 150 on both axes. clicks may be null; otherwise it must
  // outlive the button's use, since the listener keeps the pointer.
  Button* AddButton(const char* name, GameObject* parent, Vector2 center, Vector2 size,
                    int* clicks) {
    GameObject* go = Layout::CreateUIObject(name, parent);
    Layout::Place(go->GetComponent<RectTransform>(), {0, 0}, center, size, Vector2(0.5f, 0.5f));
    go->AddComponent<ui::Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Tap(Vector2 p) {
    input.Tap(p);
    // Press and release are played back over frames, so the click is not complete until these have
    // run.
    world.RunFrames(3);
  }

  std::string TopAt(Vector2 p) {
    // The step lets the changes made since the last call reach the layout before the ray is cast.
    // A miss yields a null object, which must not be asked for its name.
    world.StepFixed();
    GameObject* top = EventSystem::current()->RaycastTop(p);
    return top ? top->name() : "";
  }
};

}  // namespace

TEST_F(UIFixture, TopmostTargetFollowsSortOrderHierarchyGroupsAndActivity) {
  GameObject* low = Layout::CreateUIObject("Low", canvas);
  Layout::Stretch(low->GetComponent<RectTransform>());
  low->AddComponent<ui::Image>();
  GameObject* high = Layout::CreateUIObject("High", canvas);  // later sibling: drawn on top
  Layout::Stretch(high->GetComponent<RectTransform>());
  high->AddComponent<ui::Image>();
  // A second canvas made later but sorted below the first.
  GameObject* back = Layout::CreateCanvas("Back", {540, 960}, 0, -1);
  GameObject* backImage = Layout::CreateUIObject("BackImage", back);
  Layout::Stretch(backImage->GetComponent<RectTransform>());
  backImage->AddComponent<ui::Image>();

  const Vector2 p{270, 480};
  EXPECT_EQ(TopAt(p), "High");
  high->GetComponent<ui::Image>()->raycastTarget = false;
  EXPECT_EQ(TopAt(p), "Low");
  canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(TopAt(p), "BackImage");
  canvas->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  low->SetActive(false);
  // High still has its raycastTarget off, so hiding Low leaves the first canvas without a target
  // although its group blocks rays again.
  EXPECT_EQ(TopAt(p), "BackImage");
  back->GetComponent<Canvas>()->SetSortingOrder(10);
  low->SetActive(true);
  // Sort order outranks both hierarchy and creation order: at 10 the back canvas wins even though
  // Low is active again.
  EXPECT_EQ(TopAt(p), "BackImage");
  back->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(TopAt(p), "Low");
  EXPECT_EQ(TopAt({600, 480}), "");  // off the screen
}

TEST_F(UIFixture, ClickNeedsDownAndUpOnTheSameInteractableButton) {
  int a = 0, b = 0;
  Button* buttonA = AddButton("A", canvas, {100, 100}, {100, 100}, &a);
  AddButton("B", canvas, {400, 100}, {100, 100}, &b);
  world.StepFixed();

  Tap({100, 100});
  EXPECT_EQ(a, 1);
  // Down on A, up on B: no click for either.
  input.Press({100, 100});
  input.MoveTo({400, 100}, 3);
  input.Release();
  // Enough frames for the press, the three-frame move and the release, so the counters are read
  // after the whole gesture has played.
  world.RunFrames(6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  buttonA->interactable = false;
  Tap({100, 100});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(buttonA->graphic()->tint(), buttonA->colors.disabledColor);  // looks disabled
  buttonA->interactable = true;
  // A group on an ancestor disables the button just as its own flag does; the button's own
  // interactable stays true throughout this part.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Tap({100, 100});
  EXPECT_EQ(a, 1);
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  Tap({100, 100});
  EXPECT_EQ(a, 2);
  EXPECT_EQ(buttonA->graphic()->tint(), Color::White());
}

TEST_F(UIFixture, PointerHandlersGetDownUpAndDragsOnTheirObject) {
  struct Pad : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    std::vector<std::string> log;
    Vector2 dragged{0, 0};
    void OnPointerDown(const PointerEventData& e) override {
      log.push_back("down");
      // The press is credited to the object that handles it, not to Inner, whose graphic was hit.
      EXPECT_EQ(e.pointerPress, gameObject());
    }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    // The moves are summed, not logged, because their number depends on how the drag is split over
    // frames; the total is 100 pixels either way.
    void OnDrag(const PointerEventData& e) override { dragged += e.delta; }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
  };
  GameObject* area = Layout::CreateUIObject("PlayArea", canvas);
  Layout::Stretch(area->GetComponent<RectTransform>());
  area->AddComponent<ui::Image>();
  // The handler sits on the parent of the hit graphic's object: events bubble up.
  GameObject* inner = Layout::CreateUIObject("Inner", area);
  Layout::Stretch(inner->GetComponent<RectTransform>());
  inner->AddComponent<ui::Image>();
  auto* pad = area->AddComponent<Pad>();
  world.StepFixed();

  input.Drag({{100, 100}, {200, 100}}, 5);
  world.RunFrames(10);
  // The release reaches the handler as up first and as the end of the drag second.
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "begin", "up", "end"}));
  EXPECT_NEAR(pad->dragged.x, 100, 1e-3f);

  input.Press({100, 100});
  world.RunFrames(2);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));  // no such finger
  // With Inner hidden and the area no longer a raycast target, nothing is left under the pointer,
  // although it is still held at the same point.
  inner->SetActive(false);
  area->GetComponent<ui::Image>()->raycastTarget = false;
  world.StepFixed();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UIFixture, InputFieldTakesTypedTextWhileFocused) {
  GameObject* go = Layout::CreateUIObject("Field", canvas);
  Layout::Place(go->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {300, 60});
  go->AddComponent<ui::Image>();
  auto* field = go->AddComponent<InputField>();
  field->contentType = InputField::ContentType::IntegerNumber;
  auto* label = Layout::CreateUIObject("Text", go)->AddComponent<Text>();
  field->textComponent = label;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  world.StepFixed();

  input.Type("7");  // not focused yet: ignored
  world.StepFixed();
  Tap({270, 480});
  ASSERT_TRUE(field->isFocused());
  input.Type("-12a.5");
  world.StepFixed();
  // An integer field drops the letter and the decimal point but keeps the leading minus and the
  // digits on both sides, so "-12a.5" becomes "-125".
  EXPECT_EQ(field->text(), "-125");
  input.PressKey(KeyCode::Backspace);
  world.RunFrames(2);
  EXPECT_EQ(label->text, "-12");
  input.PressKey(KeyCode::Return);
  world.RunFrames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"-12"});

  // A press elsewhere also ends the edit.
  Tap({270, 480});
  Tap({20, 20});
  // The second edit typed nothing, yet ending it still reports the current text.
  EXPECT_EQ(ended, (std::vector<std::string>{"-12", "-12"}));
}

TEST_F(UIFixture, ToggleGroupKeepsOneOn) {
  GameObject* groupObject = Layout::CreateUIObject("Group", canvas);
  Layout::Stretch(groupObject->GetComponent<RectTransform>());
  auto* group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = Layout::CreateUIObject(Str("T", i), groupObject);
    Layout::Place(go->GetComponent<RectTransform>(), {0, 0}, {100.0f + 200 * i, 100}, {100, 100},
                  Vector2(0.5f, 0.5f));
    go->AddComponent<ui::Image>();
    auto* t = go->AddComponent<Toggle>();
    // The state is set before joining the group and without notifying, so the group starts with
    // exactly one toggle on and no change event has been raised.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    toggles.push_back(t);
  }
  int changes = 0;
  toggles[1]->onValueChanged.AddListener([&](bool) { ++changes; });
  world.StepFixed();
  // Toggle T1 is centred at x = 100 + 200 * 1 = 300. Switching it on makes the group switch T0
  // off.
  Tap({300, 100});
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  Tap({300, 100});  // the one that is on cannot be switched off
  EXPECT_TRUE(toggles[1]->isOn());
  // The refused second tap raises no event, so the first tap's change is the only one counted.
  EXPECT_EQ(changes, 1);
}

TEST_F(UIFixture, EventTriggerHandsPointerEventsToListeners) {
  GameObject* area = Layout::CreateUIObject("PlayArea", canvas);
  Layout::Stretch(area->GetComponent<RectTransform>());
  area->AddComponent<ui::Image>();
  auto* trigger = area->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  trigger->onPointerDown.AddListener(
      [&](const PointerEventData& e) { log.push_back(Str("down ", e.position.x)); });
  trigger->onPointerUp.AddListener([&](const PointerEventData&) { log.push_back("up"); });
  trigger->onPointerClick.AddListener([&](const PointerEventData&) { log.push_back("click"); });
  world.StepFixed();
  Tap({120, 300});
  // The click comes after the release that completes it, and the position arrives in screen
  // pixels.
  EXPECT_EQ(log, (std::vector<std::string>{"down 120", "up", "click"}));
}

TEST_F(UIFixture, DropdownOpensAListAndTakesThePickedOption) {
  GameObject* go = Layout::CreateUIObject("Languages", canvas);
  Layout::Place(go->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 300}, {300, 60});
  go->AddComponent<ui::Image>();
  auto* dropdown = go->AddComponent<Dropdown>();
  dropdown->options = {"System", "English", "Japanese"};
  dropdown->captionText = Layout::CreateUIObject("Label", go)->AddComponent<Text>();
  std::vector<int> picked;
  dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  world.StepFixed();
  // No value was set, so the caption shows the first option after a single frame.
  EXPECT_EQ(dropdown->captionText->text, "System");

  Tap({270, 780});
  ASSERT_TRUE(dropdown->isExpanded());
  // List items are named by their zero-based option index, so "Item 2" is the third option,
  // "Japanese".
  GameObject* item = dropdown->list()->transform().Find("Item 2")->gameObject();
  auto point = Layout::ScreenPointOf(item);
  ASSERT_TRUE(point.has_value());
  // The widget is centred at y = 480 + 300 = 780 and is 60 high, so its lower edge lies at 750.
  EXPECT_LT(point->y, 750);  // below the widget
  Tap(*point);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "Japanese");
  // One pick raises one event, carrying the index and not the text.
  EXPECT_EQ(picked, std::vector<int>{2});

  // A click beside the open list closes it and changes nothing.
  Tap({270, 780});
  ASSERT_TRUE(dropdown->isExpanded());
  // This point lies outside both the widget and its list, so the tap dismisses the list without
  // choosing.
  Tap({20, 20});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
}
