/*
 * Polls the stored switch in Update and applies it to the placeholder, so a saved change shows
 * without a direct call.
 */
#include "services/self_script.h"

#include "config/prefs_keys.h"
#include "flow/data.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/world.h"

namespace {
const int kResetHook = engine::World::AddResetHook([] { selfScript::instance = nullptr; });
}  // namespace

bool selfScript::ActiveBottonBannerADS() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::ActiveBottonBannerADS, 0) != 0;
}

void selfScript::setActiveBottonBannerADS(bool active) {
  Data::SaveInt(PrefsKeys::ActiveBottonBannerADS, active ? 1 : 0);
}

void selfScript::Update() {
  // The lookup repeats until the object exists, since it may appear after this component.
  if (!banner) banner = world().Find("BannerBottom(Clone)");
  if (!banner) return;
  bool wanted = ActiveBottonBannerADS();
  if (banner->activeSelf() != wanted) banner->SetActive(wanted);
}
