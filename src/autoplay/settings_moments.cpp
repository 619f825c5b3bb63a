// The moments of the screens beside play: the settings panel, the consent
// screen, the rating prompt, the tuning panel, the washing-up level stepper, and the start screen
// in each language ("start_de" is the start screen of a run in German).
#include <map>

#include "autoplay/moment_shots.h"
#include "platform/engine/engine.h"
#include "services/localize/localize.h"

namespace autoplay {

namespace {

bool Shown(engine::World& world, const char* path) {
  engine::GameObject* go = world.Find(path);
  return go && go->activeInHierarchy();
}

bool Holds(const std::string& moment, engine::World& world) {
  namespace Util = ember::Emberhall::Util;
  if (moment == "settings") return Shown(world, "Settings/SettingsPanel");
  // The consent screen's pages: the welcome, what is kept, the switches, the last plea.
  if (moment == "consent") return Shown(world, "GDPR/Panel/Card/Page0");
  if (moment == "consent_about") return Shown(world, "GDPR/Panel/Card/Page1");
  if (moment == "consent_switches") return Shown(world, "GDPR/Panel/Card/Page2");
  if (moment == "consent_sure") return Shown(world, "GDPR/Panel/Card/Page3");
  if (moment == "app_review") return Shown(world, "AppReview/Prompt");
  if (moment == "debug_panel") return Shown(world, "UIDebug/MainDialog");
  if (moment == "washing_up_debug") return Shown(world, "WashingUpDebug/DebugDialog");
  if (moment.starts_with("start_")) {
    Util::SystemLanguage wanted = Util::LanguageFromCode(moment.substr(6));
    return world.activeSceneName() == "StartScene" && !Shown(world, "GDPR/Panel") &&
           !Shown(world, "UIDebug/MainDialog") && wanted != Util::SystemLanguage::Unknown &&
           Util::LocalizeSetting::Language() == wanted;
  }
  return false;
}

}  // namespace

bool SettingsMoment(const std::string& moment, engine::World& world) {
  static std::map<std::string, int64_t> since;
  int64_t now = world.time().frameCount;
  if (!Holds(moment, world)) {
    since.erase(moment);
    return false;
  }
  auto [it, fresh] = since.emplace(moment, now);
  if (it->second > now) it->second = now;  // held when an earlier game ended
  return now - it->second >= 25;
}

}  // namespace autoplay
