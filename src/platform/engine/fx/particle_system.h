// CPU particle systems: emission over time and in bursts from a shape, motion
// with gravity, colour and size over the lifetime. Simulated after LateUpdate on
// game time, with a generator seeded from the world's, so a seeded run replays
// exactly; the renderer draws particles() as camera-facing quads.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fx/gradient.h"
#include "platform/engine/render/material.h"
#include "platform/engine/world.h"

namespace engine {

// A constant, or a random value between two constants for each particle.
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float constant) : min(constant), max(constant) {}
  ParticleRange(float a, float b) : min(a), max(b) {}
};

// A colour, or a random blend of two for each particle.
struct ParticleColor {
  Color min = Color::White(), max = Color::White();
  ParticleColor() = default;
  ParticleColor(Color c) : min(c), max(c) {}
  ParticleColor(Color a, Color b) : min(a), max(b) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system's duration
  int count = 10;
  int cycles = 1;  // how many times it repeats
  float repeatInterval = 0.01f;
};

enum class ParticleShape { None, Cone, Sphere, Hemisphere, Box, Circle };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
  Vector3 position{0, 0, 0};  // in the system's simulation space
  Vector3 velocity{0, 0, 0};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  float rotation = 0;  // degrees about the view axis
  Color startColor = Color::White();
  // Lifetime share gone, 0 at birth and 1 at death.
  float age() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;  // one cycle, seconds
    bool loop = true;
    ParticleRange startDelay = 0;
    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    ParticleRange startRotation = 0;
    ParticleColor startColor;
    float gravityModifier = 0;  // times the world gravity
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;  // plays whenever the object becomes active
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;  // once stopped and empty
  } main;

  struct EmissionModule {
    bool enabled = true;
    ParticleRange rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;

  struct ShapeModule {
    bool enabled = true;
    ParticleShape shapeType = ParticleShape::Cone;  // emits along local +z (cone, box)
    float angle = 25;                               // cone half angle, degrees
    float radius = 1;                               // cone base, sphere, circle
    Vector3 boxScale{1, 1, 1};
  } shape;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour by age
  } colorOverLifetime;

  struct SizeOverLifetimeModule {
    bool enabled = false;
    Curve size;  // multiplies the start size by age
  } sizeOverLifetime;

  bool useAutoRandomSeed = true;  // false: every Play replays the same particles from randomSeed
  uint32_t randomSeed = 0;

  // Starts emitting from the beginning of a cycle (with the child systems); a
  // system that is hidden or disabled does not start.
  void Play(bool withChildren = true);
  // Stops emitting; living particles finish unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Emits this many particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Position of a particle in the world (local simulation goes through the transform).
  Vector3 WorldPosition(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;  // start colour × colour over lifetime
  float CurrentSize(const Particle& p) const;   // start size × size over lifetime (world units)

  // One step of `dt` seconds.
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;  // a hidden system stops and loses its particles

 private:
  friend class FxSystem;
  void Tick(const TimeState& time);
  void EmitOne();
  float Random01();
  float Pick(const ParticleRange& r);
  void Seed();

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  double time_ = 0;              // seconds into the current cycle
  double delayLeft_ = 0;         // start delay still to wait
  double emitCarry_ = 0;         // fractional particles owed by the rate
  std::vector<int> burstsDone_;  // cycles fired per burst in this cycle
  int64_t playedFrame_ = -1;     // time runs from the frame after Play
};

enum class ParticleBlendMode { Alpha, Additive };

// How a particle system looks: blend mode and an optional texture (a soft dot without).
class ParticleSystemRenderer : public Component {
 public:
  ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
  TexturePtr texture;
  MaterialPtr material;  // optional; its "_Color" multiplies the particle colours
  int sortingOrder = 0;  // among transparent things drawn at the same distance
};

}  // namespace engine
