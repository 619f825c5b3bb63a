// The game's start-up: register every scene and template, install the desktop
// services, and load "LoadingScene" (which starts the services).
#pragma once

#include <string>

#include "platform/engine/world.h"

namespace content {

struct BootOptions {
  std::string remoteConfigSource;      // --remote-config URL or FILE; empty: the settings' source
  bool installDesktopServices = true;  // false: keep the services already installed (tests)
  bool headless = true;                // adverts close themselves at the end of their countdown
  bool debugPanel = false;             // the tuning panel opens (--debug); F1 shows and hides it
  // A person plays in the window on the default data directory: the reminder's
  // systemd user timer follows the player's switch (never in tests or bot runs).
  bool reminderTimer = false;
};

// Scenes and templates of every module; safe to call again.
void RegisterGameContent();
// The desktop implementations of the outside services, for this world.
void InstallDesktopServices(engine::World& world, const BootOptions& options);
// Everything above, then "LoadingScene" at the next frame.
void BootGame(engine::World& world, const BootOptions& options);

}  // namespace content
