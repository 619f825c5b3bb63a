// Every sound of the game, synthesised at start-up: the burner's flame and its
// hits, the turntable motor, the seasoning squeezes and grinders, the UI taps,
// the coin chimes and the result jingles. Each clip is registered under the
// name of the sound manager's source that plays it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace ember::content {

// The clip names, one per sound source of the sound manager.
const std::vector<std::string>& SoundNames();
// The sources that loop (flame, hits, motor, seasoning loops).
bool IsLoopSound(const std::string& name);

// Makes every clip once per run (later calls do nothing).
void RegisterGameSounds();

// A sound manager object (tagged "SoundManager") with one source per clip and
// the repeated-vibration helper, at the scene root or under `parent`.
engine::GameObject* BuildSoundManager(engine::GameObject* parent = nullptr);

}  // namespace ember::content
