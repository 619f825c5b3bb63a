/*
 * Builds the settings canvas and the screens around it for both the start scene and the grill
 * stage. RegisterSettingsContent registers one builder per scene, and both lead to
 * BuildSettingsCanvas, which picks the screens by its inLevel flag. The start scene gets the quit
 * dialog and the consent pages, the grill stage gets the review prompt, and both get the settings
 * panel. The screens follow one pattern: a component on a full-size root that stays active, with a
 * dimmed panel below it that is hidden and shown. Button actions reach components through checked
 * references or static instances.
 */
#include "content/start/settings_screens.h"

#include "content/scenes/scene_registry.h"
#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "content/start/debug_panel.h"
#include "content/ui/ui_kit.h"
#include "debug/ui_debug.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/font.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/msgbox.h"
#include "progression/result.h"
#include "progression/store.h"
#include "progression/ui_canvas.h"
#include "services/app_review.h"
#include "services/back_button.h"
#include "services/gdpr_ui.h"
#include "services/local_push_notification.h"
#include "services/localize/localize_table.h"
#include "services/service_settings.h"
#include "services/settings_controller.h"
#include "services/switch_btn.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace Layout = engine::ui::Layout;
namespace kit = ui_kit;

namespace {

using ui_kit::kCentre;
const Color kInk = Color::Bytes(90, 60, 45);

// A dimmed full-screen backdrop that swallows presses, with a card on it.
GameObject* Card(GameObject* parent, const std::string& name, Vector2 size) {
  // Returns the card, so content can be added to it directly. The dimmed backdrop is its parent,
  // and that is the object to hide or show, as QuitDialog and ConsentScreen do.
  auto* dim = kit::Fill(parent, name, sprites::kWhite, Color(0, 0, 0, 0.55f));
  auto* card = kit::Picture(dim->gameObject(), "Card", sprites::kPanelCream, kCentre, {0, 0}, size);
  return card->gameObject();
}

engine::ui::Text* Dark(GameObject* parent, const std::string& name, const std::string& text,
                       int size, Vector2 position, Vector2 box) {
  return kit::Label(parent, name, text, size, kCentre, position, box, kInk, false);
}

// Wraps within its box at a fixed size of 50. Longer text grows downwards in lines instead of
// shrinking, so the box needs room for translations.
engine::ui::Text* Paragraph(GameObject* parent, const std::string& name, const std::string& text,
                            Vector2 position, Vector2 box) {
  auto* label = Dark(parent, name, text, 50, position, box);
  label->horizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
  label->fontStyle = engine::ui::FontStyle::Normal;
  return label;
}

// A row with an on/off switch: the whole row takes the finger (a switch alone
// is too small a target on a small phone); the "off" track on its right, for
// the "on" picture to show over or to take the place of.
struct SwitchRowParts {
  // The row is what gets pressed; the track is only the picture that shows the state.
  engine::ui::Image* row;
  engine::ui::Image* track;
};

// The label spans x from -350 to 90 and the track from 130 to 330, leaving 40 between them.
// Shrinking the label keeps a long translation from running into the track.
SwitchRowParts SwitchRowFrame(GameObject* parent, const std::string& name, const std::string& label,
                              float y) {
  auto* row = kit::Picture(parent, name, sprites::kButtonWhite, kCentre, {0, y}, {760, 170},
                           Color::Bytes(250, 236, 214));
  auto* text = Dark(row->gameObject(), "Label", label, 46, {-130, 0}, {440, 120});
  text->alignment = engine::ui::TextAnchor::MiddleLeft;
  kit::ShrinkToFit(text, 46);
  auto* track =
      kit::Picture(row->gameObject(), "Track", sprites::kSwitchOff, kCentre, {230, 0}, {200, 100});
  // Leaves the press to the row behind it, which carries the switch component.
  track->raycastTarget = false;
  return {row, track};
}

// The settings' rows are toggles: the "on" picture shows over the track while on.
engine::ui::Toggle* SwitchRow(GameObject* parent, const std::string& name, const std::string& label,
                              float y) {
  SwitchRowParts parts = SwitchRowFrame(parent, name, label, y);
  auto* on = kit::Picture(parts.track->gameObject(), "On", sprites::kSwitchOn, kCentre, {0, 0},
                          {200, 100});
  on->raycastTarget = false;
  // The toggle sits on the row, so a press anywhere on it counts. It shows or hides only the "on"
  // picture, and the "off" track stays visible underneath.
  auto* toggle = parts.row->gameObject()->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = parts.row;
  toggle->graphic = on;
  return toggle;
}

// The controller sits on the root, and only the "SettingsPanel" child is hidden at the end. Open
// can therefore still be called on the controller while the panel is closed.
void SettingsPanel(GameObject* canvas, bool inLevel) {
  GameObject* root = Layout::CreateUIObject("Settings", canvas);
  Layout::Stretch(Layout::Require(root));
  auto* settings = root->AddComponent<SettingsController>();
  ServiceSettings build = ServiceSettings::Load();
  settings->privacyPolicyUrl = build.privacyPolicyUrl;
  settings->termsUrl = build.termsUrl;
  // Only the grill stage has play to pause; the start scene passes false.
  settings->pausesPlay = inLevel;

  auto* dim = kit::Fill(root, "SettingsPanel", sprites::kWhite, Color(0, 0, 0, 0.55f));
  settings->Panel = dim->gameObject();
  GameObject* card =
      kit::Picture(dim->gameObject(), "Card", sprites::kPanelCream, kCentre, {0, 0}, {860, 1500})
          ->gameObject();
  auto* ribbon = kit::Picture(card, "Ribbon", sprites::kRibbon, {0.5f, 1}, {0, 0}, {600, 150});
  kit::Label(ribbon->gameObject(), "Title", "SETTINGS", 70, kCentre, {0, 10}, {540, 120});

  engine::Ref<SettingsController> ref(settings);
  // Creates a switch and connects it to one of the controller's handlers. Rows are 170 high and
  // 180 apart (505, 325, 145, -35), so 10 stays free between them.
  auto row = [&](const std::string& name, const std::string& label, float y,
                 void (SettingsController::*onChange)(bool)) {
    engine::ui::Toggle* toggle = SwitchRow(card, name, label, y);
    // The listener lives longer than this function, so it copies the reference and the handler
    // instead of capturing locals by reference. It does nothing once the controller is gone.
    toggle->onValueChanged.AddListener([ref, onChange](bool on) {
      if (ref) (ref.get()->*onChange)(on);
    });
    return toggle;
  };
  settings->toggleSound = row("ToggleSound", "SOUND", 505, &SettingsController::OnSoundChange);
  settings->toggleVibration =
      row("ToggleVibration", "VIBRATION", 325, &SettingsController::OnVibrationChange);
  settings->toggleMuteWhenUnfocused = row("ToggleMuteWhenUnfocused", "QUIET IN BACKGROUND", 145,
                                          &SettingsController::OnMuteWhenUnfocusedChange);
  settings->toggleDailyReminder =
      row("ToggleDailyReminder", "DAILY REMINDER", -35, &SettingsController::OnDailyReminderChange);

  kit::ButtonWithLabel(card, "ButtonPrivacyPolicy", sprites::kButtonBlue, kCentre, {0, -225},
                       {620, 170}, "PRIVACY POLICY", 50,
                       kit::Bind(settings, &SettingsController::PrivacyPolicyButton));
  kit::ButtonWithLabel(card, "ButtonTerms", sprites::kButtonBlue, kCentre, {0, -415}, {620, 170},
                       "TERMS OF USE", 50,
                       kit::Bind(settings, &SettingsController::AppTermsButton));
  // Anchored to the card's upper right corner and pushed 50 outwards. It does the same as the OK
  // button: changes are passed on as the switches turn, so there is nothing left to confirm.
  auto* close =
      kit::ButtonWithLabel(card, "ButtonCloseSettings", sprites::kButtonOrange, {1, 1}, {50, 50},
                           {170, 170}, "", 0, kit::Bind(settings, &SettingsController::Close));
  kit::Picture(close->gameObject(), "Icon", sprites::kIconClose, kCentre, {0, 4}, {110, 110})
      ->raycastTarget = false;
  kit::ButtonWithLabel(card, "ButtonSettingsOk", sprites::kButtonGreen, {0.5f, 0}, {0, 50},
                       {420, 170}, "OK", 64, kit::Bind(settings, &SettingsController::Close));
  dim->gameObject()->SetActive(false);
}

// Returns the component, not the panel, so that the caller can show the question and receive the
// answer through it.
msgbox* QuitDialog(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("QuitDialog", canvas);
  Layout::Stretch(Layout::Require(root));
  GameObject* card = Card(root, "Dialog", {820, 560});
  auto* box = root->AddComponent<msgbox>();
  Paragraph(card, "Question", "Leave the restaurant for now?", {0, 110}, {700, 200});
  kit::ButtonWithLabel(card, "ButtonQuitYes", sprites::kButtonOrange, kCentre, {-180, -140},
                       {300, 130}, "YES", 54, kit::Bind(box, &msgbox::agree));
  kit::ButtonWithLabel(card, "ButtonQuitNo", sprites::kButtonGreen, kCentre, {180, -140},
                       {300, 130}, "NO", 54, kit::Bind(box, &msgbox::cancel));
  // The card's parent is the dimmed backdrop, so this hides both and leaves the root with its
  // msgbox active.
  card->transform().parent()->gameObject()->SetActive(false);
  return box;
}

// The consent's rows are two-picture switches: the track itself turns "on" or "off".
SwitchBtn* ConsentSwitch(GameObject* page, const std::string& name, const std::string& label,
                         float y) {
  // Unlike the settings' toggles there is no second picture on top: SwitchBtn gets both sprites
  // and the one track image to put them on. The Button on the row makes the whole row the press
  // target.
  SwitchRowParts parts = SwitchRowFrame(page, name, label, y);
  auto* button = parts.row->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = parts.row;
  auto* sw = parts.row->gameObject()->AddComponent<SwitchBtn>();
  sw->Graphic = parts.track;
  sw->SpriteSwitchOn = engine::Resources::GetSprite(sprites::kSwitchOn);
  sw->SpriteSwitchOff = engine::Resources::GetSprite(sprites::kSwitchOff);
  button->onClick.AddListener(kit::Bind(sw, &SwitchBtn::ChangleSwitch));
  return sw;
}

// Builds the consent's four pages on one card: welcome, what is kept, the switches and a last
// question. The panel is hidden first, and the component is filled in before its Awake may run.
void ConsentScreen(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("GDPR", canvas);
  Layout::Stretch(Layout::Require(root));
  GameObject* card = Card(root, "Panel", {940, 1300});
  GameObject* panel = card->transform().parent()->gameObject();
  panel->SetActive(false);
  // Awake reads the region and the stored state, so the pages are built first.
  engine::World::Current().BeginBuild();
  auto* consent = root->AddComponent<GDPR_UI>();
  ServiceSettings build = ServiceSettings::Load();
  consent->productName = build.productName;
  consent->privacyPolicyUrl = build.privacyPolicyUrl;
  // The index only names the object. A page's place in Pages comes from the order of the calls, so
  // pages must be made in the order 0 to 3 for the numbers given to ChangleCurActivePage to match.
  auto page = [&](int index, const std::string& title) {
    GameObject* go = Layout::CreateUIObject("Page" + std::to_string(index), card);
    Layout::Stretch(Layout::Require(go));
    auto* ribbon = kit::Picture(go, "Ribbon", sprites::kRibbon, {0.5f, 1}, {0, 0}, {760, 150});
    kit::Label(ribbon->gameObject(), "Title", title, 58, kCentre, {0, 10}, {700, 120});
    consent->Pages.push_back(go);
    return go;
  };
  // The target is a number looked up at the press, so a button may point to a page that is built
  // later, as the welcome page's does.
  auto next = [&](GameObject* go, int to, const std::string& label) {
    engine::Ref<GDPR_UI> ref(consent);
    kit::ButtonWithLabel(go, "ButtonConsentNext", sprites::kButtonBlue, {0.5f, 0}, {0, 270},
                         {600, 170}, label, 50, [ref, to] {
                           if (ref) ref->ChangleCurActivePage(to);
                         });
  };
  // Sits 190 below the "next" button; both are 170 high, so 20 stays free between them.
  auto agree = [&](GameObject* go) {
    kit::ButtonWithLabel(go, "ButtonConsentAgree", sprites::kButtonGreen, {0.5f, 0}, {0, 80},
                         {600, 170}, "I AGREE", 56, kit::Bind(consent, &GDPR_UI::ISupportThat));
  };
  // Registers the paragraph for the product name as well. A text containing "{0}" has to be made
  // through here rather than with Paragraph alone.
  auto productText = [&](GameObject* go, const std::string& name, const std::string& text,
                         Vector2 at, Vector2 box) {
    consent->TextsNeedChangleProductName.push_back(Paragraph(go, name, text, at, box));
  };

  GameObject* welcome = page(0, "WELCOME");
  productText(welcome, "Text",
              "{0} keeps a little data on this computer to improve the game and to choose "
              "the adverts you see.",
              {0, 330}, {800, 300});
  // A text link: an invisible button, tall enough for a finger, under a blue
  // underlined-looking label.
  auto textLink = [&](const std::string& name, const std::string& label, float y,
                      std::function<void()> action) {
    // The button has no sprite or caption of its own. It provides the 600 by 170 press area, and
    // the visible words are a label placed on it.
    GameObject* link = kit::ButtonWithLabel(welcome, name, nullptr, kCentre, {0, y}, {600, 170}, "",
                                            0, std::move(action))
                           ->gameObject();
    // Alpha 0 hides the image but keeps it in place, because it is what receives the press.
    link->GetComponent<engine::ui::Image>()->color = Color(1, 1, 1, 0);
    auto* text = kit::Label(link, "Label", label, 46, kCentre, {0, 0}, {600, 90},
                            Color::Bytes(40, 110, 200), false);
    // The underline as wide as the words in the player's language.
    auto font = engine::Font::Default(true);
    // Measures the text as shown, not the English caption, at the label's own size of 46. Without
    // a font it falls back to 300, and below it is capped at the link's width: 640 would become
    // 600.
    float width = font ? engine::PreferredTextSize(*font, text->shown(), 46).x : 300;
    kit::Picture(link, "Underline", sprites::kWhite, kCentre, {0, -28},
                 {std::min(width, 600.0f), 4}, Color::Bytes(40, 110, 200))
        ->raycastTarget = false;
  };
  textLink("ButtonPrivacyPolicy", "Privacy policy", 60,
           kit::Bind(consent, &GDPR_UI::PrivacyPolicy));
  // Page 1 tells what is kept; it is reached from here and goes on to the switches.
  engine::Ref<GDPR_UI> self(consent);
  textLink("ButtonConsentAbout", "What is kept?", -120, [self] {
    if (self) self->ChangleCurActivePage(1);
  });
  // Goes straight to the switches, passing over page 1, which is opened only by the link above.
  next(welcome, 2, "MANAGE DATA");
  agree(welcome);

  GameObject* about = page(1, "YOUR DATA");
  productText(about, "Text",
              "{0} counts levels played and adverts watched. Nothing leaves this computer.",
              {0, 200}, {800, 420});
  next(about, 2, "MANAGE DATA");
  agree(about);

  GameObject* manage = page(2, "MANAGE DATA");
  Paragraph(manage, "Text", "Choose what the game may use.", {0, 330}, {800, 160});
  // The component keeps both switches, so they have to be set before EndBuild. At 150 and -60 they
  // leave 40 between the rows.
  consent->SwitchAnalyticsSupport =
      ConsentSwitch(manage, "SwitchAnalyticsSupport", "Analytics", 150);
  consent->SwitchAdvertising = ConsentSwitch(manage, "SwitchAdvertising", "Personal adverts", -60);
  agree(manage);

  // None of the buttons built here leads to this page; it offers only agreement, so showing it is
  // left to the component.
  GameObject* sure = page(3, "ARE YOU SURE?");
  productText(sure, "Text",
              "{0} is free thanks to adverts. Please keep both switched on to support us.",
              {0, 200}, {800, 420});
  agree(sure);
  // Closes the build that was opened before the component was added. The pages, product texts and
  // switches must be in place by now, since Awake reads the component's setup.
  engine::World::Current().EndBuild();
}

// The review component on the root gets the star images and the three buttons, so it can redraw
// and switch them as stars are tapped.
void ReviewPrompt(GameObject* canvas) {
  GameObject* root = Layout::CreateUIObject("AppReview", canvas);
  Layout::Stretch(Layout::Require(root));
  GameObject* card = Card(root, "Prompt", {900, 860});
  auto* review = root->AddComponent<AppReview>();
  ServiceSettings build = ServiceSettings::Load();
  review->AppURL = build.storeUrl;
  review->StarReview = engine::Resources::GetSprite(sprites::kStar);
  review->StarReviewBG = engine::Resources::GetSprite(sprites::kStarEmpty);
  auto* ribbon = kit::Picture(card, "Ribbon", sprites::kRibbon, {0.5f, 1}, {0, 0}, {760, 150});
  kit::Label(ribbon->gameObject(), "Title", "ENJOYING THE GRILL?", 52, kCentre, {0, 10},
             {700, 120});
  Paragraph(card, "Text", "Tap a star to rate the game.", {0, 190}, {780, 140});
  engine::Ref<AppReview> ref(review);
  // The loop counts from 0 while ratings run from 1 to 5, so i is captured by value and 1 is
  // added. The stars stand at x = -360, -180, 0, 180 and 360. They are stored from left to right,
  // so index i in Stars belongs to rating i + 1.
  for (int i = 0; i < 5; ++i) {
    auto* star =
        kit::ButtonWithLabel(card, "ButtonStar" + std::to_string(i + 1), sprites::kStarEmpty,
                             kCentre, {-360.0f + 180 * i, 20}, {170, 170}, "", 0, [ref, i] {
                               if (ref) ref->StarClick(i + 1);
                             });
    review->Stars.push_back(star->gameObject()->GetComponent<engine::ui::Image>());
  }
  // Spans x from -210 to 210 in the same row as the two buttons below, which cover -370 to -30 and
  // 30 to 370. It would overlap both, so it is an alternative to that pair.
  review->ButtonNotNow =
      kit::ButtonWithLabel(card, "ButtonNotNow", sprites::kButtonWhite, {0.5f, 0}, {0, 150},
                           {420, 170}, "NOT NOW", 52, kit::Bind(review, &AppReview::Close))
          ->gameObject();
  review->ButtonCancel =
      kit::ButtonWithLabel(card, "ButtonCancel", sprites::kButtonWhite, {0.5f, 0}, {-200, 150},
                           {340, 170}, "CANCEL", 52, kit::Bind(review, &AppReview::Close))
          ->gameObject();
  review->ButtonSubmit =
      kit::ButtonWithLabel(card, "ButtonSubmit", sprites::kButtonGreen, {0.5f, 0}, {200, 150},
                           {340, 170}, "RATE", 52, kit::Bind(review, &AppReview::OpenStore))
          ->gameObject();
  // A static hook that lets the result screen open the prompt without knowing this canvas. It
  // captures nothing and checks the instance at each call, so a prompt that no longer exists is
  // skipped.
  Result::AppReviewOpen = [] {
    if (AppReview::instance) AppReview::instance->Open();
  };
}

// The controller is looked up at the press, not here. That matters because BuildSettingsCanvas
// creates this button before it builds the settings panel.
void SettingsButton(GameObject* parent, Vector2 anchor, Vector2 position) {
  auto* button = kit::ButtonWithLabel(parent, "ButtonSetting", sprites::kButtonWhite, anchor,
                                      position, {170, 170}, "", 0, [] {
                                        if (SettingsController::instance)
                                          SettingsController::instance->Open();
                                      });
  kit::Picture(button->gameObject(), "Icon", sprites::kIconSettings, kCentre, {0, 4}, {124, 124})
      ->raycastTarget = false;
  // Only the heads-up root has a UICanvas to tell about the button. On the settings canvas the
  // work ends here, and the button keeps its place among its siblings.
  if (!parent->GetComponent<UICanvas>()) return;
  // Under the heads-up root's dialogs (the result screen, the dimming overlay).
  button->transform().SetAsFirstSibling();
  parent->GetComponent<UICanvas>()->ButtonSetting = button->gameObject();
}

}  // namespace

// Creation order matters: on one canvas, later children are drawn over earlier ones, and some
// steps look up what earlier ones made.
GameObject* BuildSettingsCanvas(bool inLevel) {
  // Comes first, because the screens below ask for these sprites by name as they are built.
  RegisterUISprites();
  GameObject* canvas = Layout::CreateCanvas("SettingsCanvas", {1080, 1920}, 0, 40);
  auto* back = canvas->AddComponent<BackButton>();
  back->inLevel = inLevel;
  if (inLevel) {
    // The grill stage's heads-up root and every mini-game display open the same panel.
    if (GameObject* hud = engine::World::Current().Find("UICanvas"))
      SettingsButton(hud, {1, 1}, {-90, -230});
    // Mini-game displays call this static hook instead of getting a button from here. It checks
    // the instance at each call, as the button does.
    MiniGameUICanvas::OpenSettings = [] {
      if (SettingsController::instance) SettingsController::instance->Open();
    };
    ReviewPrompt(canvas);
  } else {
    // Must come before the loop below, which finds the button by name and adds it to each store's
    // Underneath list. Closed stores are searched as well.
    SettingsButton(canvas, {0, 0}, {150, 860});
    // The store's panel lies over the button: it steps aside while the store is open.
    for (Store* store : engine::FindObjectsOfType<Store>(true))
      if (GameObject* gear = canvas->Find("ButtonSetting")) store->Underneath.emplace_back(gear);
    // The dialog is built right here, while the action is being created, and not when back is
    // pressed. The action keeps a checked reference to it, and the game quits only if the answer
    // comes back true.
    back->askToQuit = [dialog = engine::Ref<msgbox>(QuitDialog(canvas))] {
      if (dialog)
        dialog->show([](bool quit) {
          if (quit) engine::Application::Quit();
        });
    };
    ConsentScreen(canvas);
  }
  // Built after the prompt or consent so that the open panel lies over them. Only the optional
  // debug panel comes later.
  SettingsPanel(canvas, inLevel);
  if (UIDebug::enabled) BuildDebugPanel(canvas);
  return canvas;
}

// Nothing is built here: the two builders are stored under the same name, "settings", in separate
// registries, and run when their scene's content is made. The translator must be in place before
// then, since the consent's link underlines are measured from the translated words.
void RegisterSettingsContent() {
  LocalPushNotification::Install();
  // Every caption is written in English and read in the player's language.
  engine::ui::Text::SetTranslator(
      [](const std::string& english) { return Emberhall::Util::Translate(english); });
  ::content::RegisterStartSceneContent("settings", [] { BuildSettingsCanvas(false); });
  ::content::RegisterGameSceneContent("settings", [] { BuildSettingsCanvas(true); });
}

}  // namespace ember::content
