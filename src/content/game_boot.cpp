/*
 * Brings a world from empty to its first scene: it makes the world current, registers templates
 * and scene content, fills the service hub and then asks for the loading scene. Which services go
 * into the hub depends on the saved settings, the boot options and whether the world's data
 * directory can be written. Values from the options win over the settings where both exist. The
 * scene is requested last, so content and services are in place when it is built.
 */
#include "content/game_boot.h"

#include "content/grill/grill_content.h"
#include "content/minigames/minigames_content.h"
#include "content/scenes/scene_registry.h"
#include "content/start/settings_screens.h"
#include "content/start/start_scene_content.h"
#include "debug/ui_debug.h"
#include "platform/engine/engine.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/house_ad_overlay.h"
#include "platform/services/house_ads.h"
#include "platform/services/service_hub.h"
#include "services/local_push_notification.h"
#include "services/service_settings.h"

namespace content {

void RegisterGameContent() {
  // Modules register their templates and scene content here, before the scenes'
  // stand-ins are filled in (a real registration always replaces a stand-in).
  ember::content::RegisterFrontContent();
  ember::content::RegisterGrillContent();
  ember::content::RegisterMiniGameContent();
  ember::content::RegisterSettingsContent();
  RegisterGameScenes();
}

// Calls on the hub replace each other's role by type, so the adverts are installed before the
// overlay is attached to them.
void InstallDesktopServices(engine::World& world, const BootOptions& options) {
  ServiceSettings settings = ServiceSettings::Load();
  services::ServiceHub& hub = world.GetSystem<services::ServiceHub>();
  services::DesktopRemoteConfigOptions remote;
  // A source given in the options wins; the one from the settings is used when the option is
  // empty.
  remote.source =
      options.remoteConfigSource.empty() ? settings.remoteConfigSource : options.remoteConfigSource;
  remote.deadlineSeconds = settings.remoteConfigDeadlineSeconds;
  // Without a data directory (some tests), or with one that cannot be written,
  // nothing is written anywhere.
  const bool keepNothing = world.dataDir().empty() || world.dataDirReadOnly();
  if (!keepNothing) remote.dataDir = world.dataDir();
  hub.Install(std::make_unique<services::DesktopRemoteConfig>(remote));
  // Read-only has to be tested first, because keepNothing is true for it as well. A read-only
  // directory gets the discarding analytics, an empty path the recording ones, and a writable
  // directory the ones that write files.
  if (world.dataDirReadOnly())
    hub.Install(std::make_unique<services::DiscardingAnalytics>());
  else if (keepNothing)
    hub.Install(std::make_unique<services::RecordingAnalytics>());
  else
    hub.Install(std::make_unique<services::DesktopAnalytics>(world.dataDir()));
  services::HouseAdSettings ads = settings.houseAds;
  ads.autoClose = options.headless;
  // This takes one number from the world's generator, so moving or dropping the draw shifts the
  // numbers that later callers get.
  ads.seed = world.random().Next();
  auto& houseAds = hub.Install(std::make_unique<services::HouseAds>(ads));
  // The overlay receives a plain pointer to the object the hub was just given, so it depends on
  // that object staying alive.
  world.GetSystem<services::HouseAdOverlay>().Attach(&houseAds);
  hub.Install(std::make_unique<services::LoggedAttribution>());
  hub.Install(std::make_unique<services::LoggedSocialPlatform>());
  // Read-only and empty directories share one branch here, unlike the analytics above. With a
  // writable directory the timer is null unless the options ask for it.
  if (keepNothing)
    hub.Install(std::make_unique<services::RecordingNotifications>());
  else
    hub.Install(std::make_unique<services::DesktopNotifications>(
        world.dataDir(),
        options.reminderTimer ? std::make_unique<services::ReminderTimer>() : nullptr));
  // A reminder pops up while the window runs, never from a headless run.
  ember::LocalPushNotification::showWhileRunning = !options.headless;
}

// The registration calls take no world argument, so the world is made current before they run.
// With installDesktopServices false the hub is left as the caller prepared it.
void BootGame(engine::World& world, const BootOptions& options) {
  world.MakeCurrent();
  RegisterGameContent();
  // Both debug flags are static and take the same value, so a later boot in the same process
  // overwrites them.
  ember::UIDebug::enabled = ember::UIDebug::openAtStart = options.debugPanel;
  if (options.installDesktopServices) InstallDesktopServices(world, options);
  world.LoadScene("LoadingScene");
}

}  // namespace content
