// The state a tool reads at exit (--dump-state): every stored preference, every
// tuning value as the game resolves it, the scene, the frame count and game time.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/world.h"

namespace content {

nlohmann::json DumpState(engine::World& world);
// Writes the dump as JSON; false with `error` when the file cannot be written.
bool WriteStateDump(engine::World& world, const std::filesystem::path& file, std::string& error);

}  // namespace content
