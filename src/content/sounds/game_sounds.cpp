#include "content/sounds/game_sounds.h"

#if __has_include("platform/engine/audio/synth.h")

#include <functional>
#include <map>

#include "flow/handle_vibrations.h"
#include "flow/sound_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/synth.h"
#include "platform/engine/audio/synth_recipes.h"
#include "platform/engine/engine.h"
#include "platform/engine/parallel.h"

namespace ember::content {

using engine::AudioClipPtr;
using engine::synth::Adsr;
using engine::synth::NoteHz;
using engine::synth::Sound;
using engine::synth::Sweep;

namespace {

// A soft voice for the jingles: triangle plus a quiet octave sine.
Sound Note(float midi, float seconds, float level = 1.0f) {
  Sound s = Sound::Triangle(seconds, NoteHz(midi));
  s.Mix(Sound::Sine(seconds, NoteHz(midi + 12)), 0, 0.25f);
  s.Envelope({0.005f, 0.08f, 0.55f, seconds * 0.4f}).Gain(level);
  return s;
}

Sound Arpeggio(const std::vector<float>& notes, float step, float tail) {
  Sound out = Sound::Silence(step * notes.size() + tail);
  for (size_t i = 0; i < notes.size(); ++i)
    out.Mix(Note(notes[i], i + 1 == notes.size() ? step + tail : step * 1.6f), step * i);
  return out;
}

Sound Bell(float hz, float seconds) {
  return Sound::Fm(seconds, hz, 1.4f, Sweep(4.0f, 0.0f)).Decay(seconds * 0.25f);
}

Sound FlameRoar(float seconds, uint32_t seed) {
  Sound s = Sound::BrownNoise(seconds, seed);
  s.Mix(Sound::PinkNoise(seconds, seed + 7).BandPass(900, 0.6f), 0, 0.35f);
  return s.LowPass(1600).Tremolo(7.0f, 0.12f);
}

Sound Sizzle(float seconds, uint32_t seed, float density) {
  Sound s = Sound::WhiteNoise(seconds, seed).HighPass(3000).Gain(0.35f);
  s.Mix(Sound::Crackle(seconds, density, 0.0025f, seed + 3).HighPass(1500), 0, 0.9f);
  return s;
}

using Recipe = std::function<Sound()>;

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      // The burner: a whoosh as it lights, then the steady roar.
      {"FLAME_attack",
       [] {
         return FlameRoar(0.55f, 11).HighPass(Sweep(120, 40)).Envelope({0.02f, 0.2f, 0.6f, 0.2f});
       }},
      {"FLAME_loop", [] { return FlameRoar(2.6f, 12).MakeLoopable(0.3f); }},
      // The flame on food: a sizzle burst, then a steady sizzle.
      {"FLAME_HIT_attack",
       [] {
         return Sizzle(0.5f, 21, 260).Envelope({0.005f, 0.15f, 0.5f, 0.2f});
       }},
      {"FLAME_HIT_loop", [] { return Sizzle(2.2f, 22, 180).MakeLoopable(0.25f); }},
      // Burning: a harsher, crackling hiss.
      {"FLAME_HIT_BURNT",
       [] {
         Sound s = Sizzle(1.4f, 31, 420);
         s.Mix(Sound::BrownNoise(1.4f, 32).LowPass(400), 0, 0.5f);
         return s.Clip(2.0f).Envelope({0.01f, 0.2f, 0.8f, 0.3f});
       }},
      // Grilled just right: a rising sparkle.
      {"FLAME_HIT_Excellent",
       [] {
         return Arpeggio({72, 76, 79, 84}, 0.07f, 0.35f);
       }},
      // The turning griddle's electric hum.
      {"turntable_motor_loop",
       [] {
         Sound s = Sound::Saw(2.0f, 98).LowPass(420).Gain(0.5f);
         s.Mix(Sound::Sine(2.0f, 196), 0, 0.2f);
         s.Mix(Sound::BrownNoise(2.0f, 41).LowPass(300), 0, 0.3f);
         return s.Tremolo(4.0f, 0.1f).MakeLoopable(0.2f);
       }},
      {"CLOSE",
       [] {
         return Sound::Sine(0.12f, Sweep(900, 420)).Envelope({0.002f, 0.05f, 0.3f, 0.05f});
       }},
      {"emotion_bad",
       [] {
         Sound s =
             Sound::Tone(engine::synth::Wave::Square, 0.32f, Sweep(330, 220), 0.4f).LowPass(1400);
         return s.Envelope({0.005f, 0.1f, 0.6f, 0.12f}).Gain(0.6f);
       }},
      {"emotion_good",
       [] {
         return Arpeggio({79, 84}, 0.06f, 0.12f);
       }},
      {"NOTICE", [] { return Bell(NoteHz(88), 0.6f).Mix(Bell(NoteHz(95), 0.5f), 0.09f, 0.6f); }},
      {"OK",
       [] {
         return Arpeggio({72, 79}, 0.07f, 0.15f);
       }},
      {"SELECT",
       [] {
         return Sound::Sine(0.07f, Sweep(1100, 1500)).Envelope({0.001f, 0.03f, 0.4f, 0.03f});
       }},
      // The counter bell that calls the customer.
      {"SELECT_callbell",
       [] {
         Sound s = Bell(1760, 1.2f);
         s.Mix(Sound::Sine(1.2f, 4400).Decay(0.08f), 0, 0.25f);
         return s;
       }},
      {"pay_coin",
       [] {
         Sound s = Bell(NoteHz(84), 0.3f);
         s.Mix(Sound::WhiteNoise(0.08f, 51).BandPass(5000, 2.0f).Decay(0.02f), 0, 0.5f);
         return s.Then(Bell(NoteHz(79), 0.35f));
       }},
      {"Failure_jingle",
       [] {
         return Arpeggio({67, 63, 60, 55}, 0.16f, 0.5f);
       }},
      {"get_coin",
       [] {
         Sound s = Sound::Silence(0.9f);
         for (int i = 0; i < 5; ++i) s.Mix(Bell(NoteHz(86 + (i % 2) * 5), 0.35f), 0.08f * i, 0.8f);
         return s;
       }},
      {"RESULT_1_STAR",
       [] {
         return Arpeggio({60, 64, 67}, 0.14f, 0.5f);
       }},
      {"RESULT_2_STAR",
       [] {
         return Arpeggio({60, 64, 67, 72}, 0.12f, 0.6f);
       }},
      {"RESULT_3_STAR",
       [] {
         return Arpeggio({60, 64, 67, 72, 76, 79}, 0.1f, 0.8f);
       }},
      {"RESULT_1_STAR_2",
       [] {
         return Arpeggio({65, 69}, 0.18f, 0.6f);
       }},
      {"RESULT_2_STAR_2",
       [] {
         return Arpeggio({65, 69, 72, 77}, 0.13f, 0.7f);
       }},
      {"RESULT_3_STAR_2",
       [] {
         return Arpeggio({65, 69, 72, 77, 81, 84, 89}, 0.09f, 0.9f);
       }},
      // Sauce bottle: a squelch as it starts, then a wet stream.
      {"SEASONING_KETCHUP_attack",
       [] {
         Sound s = Sound::PinkNoise(0.3f, 61).BandPass(Sweep(300, 1200), 3.0f).Gain(2.0f);
         return s.Envelope({0.01f, 0.1f, 0.5f, 0.1f});
       }},
      {"SEASONING_KETCHUP_loop",
       [] {
         Sound s = Sound::PinkNoise(2.0f, 62).BandPass(700, 1.5f).Tremolo(11.0f, 0.5f);
         return s.MakeLoopable(0.25f);
       }},
      // Grinders: a gritty, ratcheting crunch.
      {"SEASONING_PEPPER_loop",
       [] {
         Sound s = Sound::Crackle(2.0f, 900, 0.003f, 71).BandPass(2500, 1.2f).Gain(1.5f);
         s.Mix(Sound::WhiteNoise(2.0f, 72).BandPass(3500, 2.0f).Tremolo(9.0f, 0.8f), 0, 0.3f);
         return s.MakeLoopable(0.25f);
       }},
      {"SEASONING_SOLT_loop",
       [] {
         Sound s = Sound::Crackle(2.0f, 1400, 0.0015f, 81).HighPass(4000).Gain(1.5f);
         s.Mix(Sound::WhiteNoise(2.0f, 82).HighPass(6000).Tremolo(6.0f, 0.6f), 0, 0.2f);
         return s.MakeLoopable(0.25f);
       }},
      {"Coins22",
       [] {
         Sound s = Sound::Silence(1.1f);
         for (int i = 0; i < 8; ++i) s.Mix(Bell(NoteHz(84 + (i * 3) % 12), 0.3f), 0.07f * i, 0.7f);
         return s;
       }},
      {"Pop6",
       [] {
         return Sound::Sine(0.09f, Sweep(380, 1400)).Envelope({0.001f, 0.03f, 0.2f, 0.04f});
       }},
      {"Positive5",
       [] {
         return Arpeggio({67, 72, 76, 79, 84}, 0.08f, 0.45f);
       }},
      // The washing-up hose: a gush (0-0.4 s), an even rush that loops between
      // 0.4 and 1.1 s while it sprays, and a trickle from 1.5 s as it stops.
      {"WashingUp_Water",
       [] {
         Sound s = Sound::PinkNoise(2.2f, 61).BandPass(Sweep(900, 1400), 0.5f);
         s.Mix(Sound::Crackle(2.2f, 90, 0.004f, 62).LowPass(2500), 0, 0.35f);
         return s.Envelope({0.06f, 0.2f, 0.85f, 0.6f});
       }},
      // Dishes or a cloth shining clean: a rising twinkle.
      {"Sparkle_Clean",
       [] {
         Sound s = Sound::Silence(1.1f);
         for (int i = 0; i < 6; ++i) s.Mix(Bell(NoteHz(84 + 3 * i), 0.3f), 0.07f * i, 0.6f);
         return s;
       }},
      // A rag wiping a cloth: a soft brushed swish.
      {"Rag_Wipe",
       [] {
         return Sound::PinkNoise(0.28f, 71)
             .BandPass(Sweep(600, 1500), 0.8f)
             .Envelope({0.04f, 0.08f, 0.6f, 0.12f});
       }},
      // The kitchen knife: a dull wooden knock on the board each chop.
      {"CUT_chop",
       [] {
         Sound s = Sound::Sine(0.09f, Sweep(220, 90)).Envelope({0.001f, 0.03f, 0.2f, 0.04f});
         s.Mix(Sound::PinkNoise(0.06f, 91).BandPass(1800, 1.5f).Decay(0.015f), 0, 0.6f);
         return s;
       }},
      // A crisp, wet snap as the blade goes through a food.
      {"CUT_slice",
       [] {
         Sound s = Sound::WhiteNoise(0.12f, 93).BandPass(Sweep(5200, 2600), 2.0f).Decay(0.04f);
         s.Mix(Sound::Sine(0.05f, Sweep(700, 300)).Decay(0.02f), 0.01f, 0.5f);
         return s;
       }},
      // The board sliding over the worktop and tipping.
      {"CUT_board",
       [] {
         Sound s = Sound::BrownNoise(0.45f, 95).BandPass(Sweep(300, 900), 1.0f);
         return s.Envelope({0.05f, 0.15f, 0.6f, 0.2f}).Gain(1.4f);
       }},
      // Pieces tumbling into the bowl, then a bright ding.
      {"CUT_bowl",
       [] {
         Sound s = Sound::Silence(0.9f);
         for (int i = 0; i < 5; ++i)
           s.Mix(Sound::Sine(0.07f, Sweep(520 - i * 40, 180)).Decay(0.03f), 0.05f * i, 0.6f);
         s.Mix(Bell(NoteHz(88), 0.6f), 0.28f, 0.7f);
         return s;
       }},
      // A quick upward whoosh as a food is flicked off the tray.
      {"FOOD_flick",
       [] {
         Sound s = Sound::PinkNoise(0.2f, 97).BandPass(Sweep(600, 2800), 2.0f);
         s.Mix(Sound::Sine(0.08f, Sweep(400, 900)).Decay(0.03f), 0, 0.4f);
         return s.Envelope({0.01f, 0.08f, 0.4f, 0.08f});
       }},
      // The camera swinging back over the board.
      {"FOOD_back",
       [] {
         Sound s = Sound::PinkNoise(0.6f, 99).BandPass(Sweep(1400, 400), 1.2f);
         return s.Envelope({0.08f, 0.2f, 0.5f, 0.25f});
       }},
      // The gift wheel: ticks speeding up, then a flourish.
      {"PrizeWheelSpin2Reward",
       [] {
         Sound s = Sound::Silence(2.2f);
         float t = 0;
         for (int i = 0; i < 18; ++i) {
           s.Mix(Sound::Sine(0.03f, 2200).Decay(0.008f), t, 0.7f);
           t += 0.05f + 0.005f * i;
         }
         s.Mix(Arpeggio({72, 76, 79, 84}, 0.07f, 0.3f), t);
         return s;
       }},
      // The cash register. A banknote laid down: a short papery flick.
      {"cash_note",
       [] {
         Sound s = Sound::WhiteNoise(0.14f, 91).BandPass(Sweep(2400, 5200), 1.4f);
         s.Mix(Sound::PinkNoise(0.1f, 92).BandPass(1200, 2.0f), 0.02f, 0.5f);
         return s.Envelope({0.002f, 0.05f, 0.3f, 0.06f}).Gain(1.6f);
       }},
      // A coin laid down: two bright clinks.
      {"cash_coin",
       [] {
         Sound s = Bell(NoteHz(93), 0.18f);
         s.Mix(Bell(NoteHz(98), 0.14f), 0.045f, 0.6f);
         return s;
       }},
      // A piece slid back into the drawer: a soft falling swish.
      {"cash_back",
       [] {
         Sound s = Sound::PinkNoise(0.2f, 93).BandPass(Sweep(3000, 900), 1.2f).Gain(1.8f);
         return s.Envelope({0.01f, 0.08f, 0.4f, 0.08f});
       }},
      // A tap when the counter is full: a dull wooden knock.
      {"cash_full",
       [] {
         Sound s = Sound::Sine(0.12f, Sweep(220, 140)).Decay(0.03f);
         s.Mix(Sound::BrownNoise(0.06f, 94).LowPass(500).Decay(0.015f), 0, 0.6f);
         return s;
       }},
      // The right change: the drawer's bell and a coin jingle.
      {"cash_register",
       [] {
         Sound s = Sound::WhiteNoise(0.05f, 95).BandPass(1800, 1.5f).Decay(0.012f);
         s.Mix(Bell(NoteHz(96), 0.9f), 0.06f, 0.9f);
         s.Mix(Bell(NoteHz(100), 0.7f), 0.12f, 0.6f);
         for (int i = 0; i < 4; ++i)
           s.Mix(Bell(NoteHz(88 + (i % 2) * 4), 0.25f), 0.3f + 0.06f * i, 0.4f);
         return s;
       }},
      // Knife sharpening: steel set down on the stone, and the ring of a sharp edge.
      {"KNIFE_touch",
       [] {
         Sound s = Sound::Fm(0.25f, 2400, 2.1f, Sweep(3.0f, 0.5f)).Decay(0.05f);
         s.Mix(Sound::WhiteNoise(0.05f, 91).BandPass(6000, 2.0f).Decay(0.01f), 0, 0.4f);
         return s;
       }},
      {"KNIFE_shine",
       [] {
         Sound s = Sound::WhiteNoise(0.35f, 92)
                       .HighPass(Sweep(3000, 9000))
                       .Envelope({0.01f, 0.1f, 0.3f, 0.15f});
         s.Mix(Bell(NoteHz(96), 0.8f), 0.05f, 0.7f);
         s.Mix(Bell(NoteHz(103), 0.6f), 0.12f, 0.5f);
         return s;
       }},
      // Pouring water: a running, bubbling stream, and a glass tink as it lands.
      {"WATER_POUR_loop",
       [] {
         Sound s = Sound::PinkNoise(2.0f, 95).BandPass(1100, 0.8f).Tremolo(13.0f, 0.35f);
         s.Mix(Sound::Crackle(2.0f, 60, 0.01f, 96).BandPass(Sweep(500, 900), 3.0f), 0, 0.6f);
         return s.MakeLoopable(0.25f);
       }},
      {"WATER_GLASS_hit",
       [] { return Bell(NoteHz(100), 0.4f).Mix(Bell(NoteHz(107), 0.3f), 0.02f, 0.4f); }},
      // The fridge: the seal letting go with a soft hum, and the thud of the door.
      {"FoodPuzzle_door_open",
       [] {
         Sound s = Sound::PinkNoise(0.35f, 91).BandPass(Sweep(400, 1600), 1.5f);
         s.Envelope({0.005f, 0.12f, 0.3f, 0.15f}).Gain(0.8f);
         s.Mix(Sound::Sine(0.45f, 120).Envelope({0.05f, 0.1f, 0.5f, 0.2f}), 0.05f, 0.25f);
         return s;
       }},
      {"FoodPuzzle_door_close",
       [] {
         Sound s = Sound::BrownNoise(0.25f, 92).LowPass(500).Decay(0.05f).Gain(1.5f);
         s.Mix(Sound::Sine(0.18f, Sweep(140, 70)).Decay(0.05f), 0, 0.8f);
         return s;
       }},
      // A food lifted off the shelf, and set down in a slot.
      {"FoodPuzzle_pick",
       [] {
         return Sound::Sine(0.08f, Sweep(600, 950)).Envelope({0.002f, 0.03f, 0.3f, 0.03f});
       }},
      {"FoodPuzzle_put",
       [] {
         Sound s = Sound::Sine(0.1f, Sweep(420, 260)).Envelope({0.001f, 0.04f, 0.2f, 0.04f});
         s.Mix(Sound::WhiteNoise(0.03f, 93).LowPass(2500).Decay(0.008f), 0, 0.5f);
         return s;
       }},
      // Each food of a completed shelf pops; the shelf itself chimes.
      {"FoodPuzzle_pop",
       [] {
         return Sound::Sine(0.1f, Sweep(500, 1800)).Envelope({0.001f, 0.03f, 0.2f, 0.05f});
       }},
      {"FoodPuzzle_shelf",
       [] {
         return Arpeggio({76, 81, 88}, 0.06f, 0.25f);
       }},
      {"FoodPuzzle_clear",
       [] {
         Sound s = Arpeggio({72, 76, 79, 84, 88}, 0.09f, 0.5f);
         s.Mix(Bell(NoteHz(96), 0.6f), 0.45f, 0.4f);
         return s;
       }},
      {"FoodPuzzle_timeout",
       [] {
         Sound s = Bell(NoteHz(79), 0.4f);
         s.Mix(Bell(NoteHz(79), 0.4f), 0.18f);
         return s.Then(Arpeggio({67, 62, 58}, 0.15f, 0.4f));
       }},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : Recipes()) out.push_back(name);
    return out;
  }();
  return names;
}

bool IsLoopSound(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, "_loop") == 0;
}

void RegisterGameSounds() {
  static bool done = false;
  if (done) return;
  done = true;
  // Synthesised on every core at once, registered in name order. Each sound's
  // float samples go as soon as its clip holds them as 16-bit ones, so start-up
  // never holds every sound twice over.
  std::vector<std::pair<const std::string*, const Recipe*>> recipes;
  for (const auto& [name, recipe] : Recipes()) recipes.emplace_back(&name, &recipe);
  std::vector<AudioClipPtr> clips(recipes.size());
  engine::ParallelFor(recipes.size(), [&](size_t i) {
    const std::string& name = *recipes[i].first;
    Sound s = (*recipes[i].second)();
    // Loops are already seamless; one-shots end on silence so they never click.
    if (!IsLoopSound(name)) s.FadeOut(0.01f);
    s.Normalise(IsLoopSound(name) ? 0.5f : 0.8f);
    clips[i] = s.ToClip(name);
  });
  for (AudioClipPtr& clip : clips) engine::AudioClips::Register(std::move(clip));
}

engine::GameObject* BuildSoundManager(engine::GameObject* parent) {
  RegisterGameSounds();
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
  root->SetTag("SoundManager");
  auto* manager = root->AddComponent<SoundManager>();
  for (const std::string& name : SoundNames()) {
    engine::GameObject* child = engine::GameObject::Create(name, root);
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClips::Get(name);
    source->playOnAwake = false;
    source->loop = IsLoopSound(name);
    // Headroom: a one-shot peaks at about -6 dB, so a few overlapping sounds
    // still sum under the master bus's limiter and only a crowd is limited.
    source->volume = IsLoopSound(name) ? 0.45f : 0.65f;
    if (auto* field = manager->SourceByName(name)) *field = source;
  }
  root->AddComponent<HandleVibrations>();
  world.EndBuild();
  return root;
}

}  // namespace ember::content

#else

#include "flow/handle_vibrations.h"
#include "flow/sound_manager.h"
#include "platform/engine/engine.h"

namespace ember::content {
// Built before the audio engine: a silent manager with the same name and tag.
const std::vector<std::string>& SoundNames() {
  static const std::vector<std::string> none;
  return none;
}
bool IsLoopSound(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, "_loop") == 0;
}
void RegisterGameSounds() {}
engine::GameObject* BuildSoundManager(engine::GameObject* parent) {
  engine::World& world = engine::World::Current();
  world.BeginBuild();
  engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
  root->SetTag("SoundManager");
  root->AddComponent<SoundManager>();
  root->AddComponent<HandleVibrations>();
  world.EndBuild();
  return root;
}
}  // namespace ember::content

#endif
