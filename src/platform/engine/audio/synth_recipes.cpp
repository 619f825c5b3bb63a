#include "platform/engine/audio/synth_recipes.h"

namespace engine::synth {

AudioClipPtr CoinChime() {
  // B5 then E6, each a square softened by a low-pass, with an octave shimmer.
  auto note = [](float hz, float seconds) {
    return Sound::Square(seconds, hz)
        .LowPass(hz * 3)
        .Mix(Sound::Sine(seconds, hz * 2), 0, 0.25f)
        .Envelope({0.002f, 0.05f, 0.5f, seconds * 0.6f});
  };
  return note(NoteHz(83), 0.08f).Then(note(NoteHz(88), 0.45f)).Normalise(0.8f).ToClip("CoinChime");
}

AudioClipPtr FlameLoop(float seconds) {
  // A low rumble under a breathy hiss, with a slow flicker; the crossfade makes
  // the end meet the start.
  const float length = seconds + 0.3f;
  Sound roar = Sound::BrownNoise(length, 11).LowPass(280.0f, 0.9f);
  Sound hiss = Sound::PinkNoise(length, 12).BandPass(900.0f, 0.6f).Tremolo(5.5f, 0.35f);
  roar.Mix(hiss, 0, 0.5f).Mix(Sound::Crackle(length, 6.0f, 0.003f, 13).LowPass(2500.0f), 0, 0.2f);
  return roar.MakeLoopable(0.3f).Normalise(0.7f).ToClip("FlameLoop");
}

AudioClipPtr SizzleLoop(float seconds) {
  const float length = seconds + 0.2f;
  Sound hiss = Sound::WhiteNoise(length, 21).HighPass(3500.0f).Tremolo(13.0f, 0.25f).Gain(0.35f);
  Sound spits = Sound::Crackle(length, 40.0f, 0.004f, 22).HighPass(1500.0f);
  return hiss.Mix(spits, 0, 0.8f).MakeLoopable(0.2f).Normalise(0.6f).ToClip("SizzleLoop");
}

AudioClipPtr Pop() {
  // A falling sine blip with a tiny click at its front.
  Sound body = Sound::Sine(0.07f, {900.0f, 180.0f}).Envelope({0.001f, 0.02f, 0.6f, 0.04f});
  Sound click = Sound::WhiteNoise(0.004f, 31).HighPass(2000.0f).FadeOut(0.004f);
  return body.Mix(click, 0, 0.3f).Normalise(0.8f).ToClip("Pop");
}

AudioClipPtr Bell() {
  // FM with an inharmonic ratio rings like struck metal; the index falls as
  // the tone mellows.
  Sound ring = Sound::Fm(1.4f, 1318.5f, 1.4f, {3.5f, 0.2f}).Decay(0.25f);
  Sound strike = Sound::Sine(1.4f, 2637.0f).Decay(0.08f).Gain(0.3f);
  return ring.Mix(strike).FadeIn(0.001f).FadeOut(0.05f).Normalise(0.8f).ToClip("Bell");
}

AudioClipPtr Click() {
  Sound tick = Sound::WhiteNoise(0.012f, 41).BandPass(3000.0f, 1.2f).Decay(0.002f);
  return tick.Mix(Sound::Sine(0.012f, 1800.0f).Decay(0.003f), 0, 0.5f)
      .FadeOut(0.002f)
      .Normalise(0.6f)
      .ToClip("Click");
}

AudioClipPtr Jingle(std::string name, const std::vector<float>& notes, float noteSeconds) {
  Sound out;
  for (size_t i = 0; i < notes.size(); ++i) {
    const float at = noteSeconds * static_cast<float>(i);
    if (notes[i] < 0) continue;
    const float hz = NoteHz(notes[i]);
    const bool last = i + 1 == notes.size();
    const float length = noteSeconds * (last ? 3.0f : 1.2f);  // the last note rings on
    Sound note = Sound::Triangle(length, hz)
                     .Mix(Sound::Sine(length, hz * 2), 0, 0.2f)
                     .Envelope({0.005f, 0.06f, 0.6f, length * 0.5f});
    out.Mix(note, at);
  }
  return out.Normalise(0.8f).ToClip(std::move(name));
}

}  // namespace engine::synth
