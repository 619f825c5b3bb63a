/*
 * Runs a CPU particle system through its life: Play arms it, Tick feeds frame time to Simulate,
 * and Simulate ages and moves particles, then emits new ones. The rate and the bursts both go
 * through Emit to EmitOne, which draws a starting state from the shape and main settings. Of the
 * flags, playing_ covers emission and surviving particles, emitting_ covers new ones, and paused_
 * makes Simulate return at once. Random values come from one generator in call order, so adding or
 * reordering a draw changes the particles that follow under the same seed.
 */
#include "platform/engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fx/fx_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/physics_world.h"

namespace engine {

namespace {
// Tolerance for sums of fractional steps, in seconds and in owed particles, so rounding does not
// push a burst, a death or the end of a cycle into the next step.
constexpr double kSlack = 1e-6;
}

void ParticleSystem::Awake() {
  world().GetSystem<FxSystem>().Register(this);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  emitting_ = false;
  // Left set, this would make the next Play take its resume branch and return without starting.
  paused_ = false;
  particles_.clear();
}

void ParticleSystem::Seed() {
  if (useAutoRandomSeed) randomSeed = static_cast<uint32_t>(world().random().Next());
  rng_.seed(randomSeed);
  seeded_ = true;
}

float ParticleSystem::Random01() {
  if (!seeded_) Seed();
  // The top 24 of 32 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(rng_() >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Pick(const ParticleRange& r) {
  if (r.min == r.max) return r.min;
  return r.min + (r.max - r.min) * Random01();
}

namespace {
template <typename F>
void ForSystems(ParticleSystem& self, bool withChildren, F f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* ps : self.GetComponentsInChildren<ParticleSystem>()) f(*ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& ps) {
    if (!ps.isActiveAndEnabled()) return;
    if (ps.paused_) {
      ps.paused_ = false;  // a paused system goes on where it was
      return;
    }
    // A stopped system that still has living particles gets past this and restarts, keeping those
    // particles.
    if (ps.playing_ && ps.emitting_) return;
    ps.Seed();
    ps.playing_ = true;
    ps.emitting_ = true;
    ps.time_ = 0;
    ps.emitCarry_ = 0;
    ps.delayLeft_ = ps.Pick(ps.main.startDelay);
    ps.burstsDone_.assign(ps.emission.bursts.size(), 0);
    ps.playedFrame_ = ps.world().time().frameCount;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSystems(*this, withChildren, [clear](ParticleSystem& ps) {
    ps.emitting_ = false;
    ps.paused_ = false;
    if (clear) ps.particles_.clear();
    // With particles left, playing_ stays set so Simulate can let them finish and then run the
    // stop action.
    if (ps.particles_.empty()) ps.playing_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(*this, withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  // Emitted particles live and move even when the system is not playing.
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not queued; a negative maxParticles counts as zero.
  if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
  Particle p;
  Vector3 pos(0), dir(0, 0, 1);
  if (shape.enabled) {
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, and the
    // inner half radius holds a quarter of the disc.
    auto unitCircle = [&]() {
      float a = Random01() * 2 * Mathf::PI, r = std::sqrt(Random01());
      return Vector2(std::cos(a) * r, std::sin(a) * r);
    };
    auto unitSphere = [&]() {
      float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI;
      float s = std::sqrt(std::max(0.0f, 1 - z * z));
      return Vector3(std::cos(a) * s, std::sin(a) * s, z);
    };
    switch (shape.shapeType) {
      case ParticleShape::None:
        break;
      case ParticleShape::Cone: {
        // Spread over the base; the farther out, the more the direction tilts.
        Vector2 c = unitCircle();
        pos = Vector3(c * shape.radius, 0);
        float len = glm::length(c);
        // With angle 25, a point halfway out tilts 12.5 degrees and one on the rim 25.
        float tilt = shape.angle * Mathf::Deg2Rad * len;
        Vector2 out = len > 1e-6f ? c / len : Vector2(0);
        dir = Vector3(out * std::sin(tilt), std::cos(tilt));
        break;
      }
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        dir = unitSphere();
        if (shape.shapeType == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
        pos = dir * (shape.radius * std::cbrt(Random01()));
        break;
      }
      case ParticleShape::Box:
        pos = Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * shape.boxScale;
        break;
      case ParticleShape::Circle: {
        Vector2 c = unitCircle();
        pos = Vector3(c * shape.radius, 0);
        float len = glm::length(c);
        dir = len > 1e-6f ? Vector3(c / len, 0) : Vector3(1, 0, 0);
        break;
      }
    }
  }
  p.velocity = dir * Pick(main.startSpeed);
  p.position = pos;
  // World particles take the transform once, at birth, so moving the system later does not drag
  // them along.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  p.startLifetime = std::max(Pick(main.startLifetime), 0.0f);
  p.remainingLifetime = p.startLifetime;
  p.startSize = Pick(main.startSize);
  p.rotation = Pick(main.startRotation);
  p.startColor = Lerp(main.startColor.min, main.startColor.max,
                      main.startColor.min == main.startColor.max ? 0.0f : Random01());
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position
                                                        : transform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(p.age());
  return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float s = p.startSize;
  if (sizeOverLifetime.enabled) s *= sizeOverLifetime.size.Evaluate(p.age());
  return s;
}

void ParticleSystem::Simulate(float dtIn) {
  if (paused_) return;
  double dt = static_cast<double>(dtIn) * main.simulationSpeed;

  // Age and move what is alive.
  Vector3 g(0);
  if (main.gravityModifier != 0) {
    // The physics gravity when there is a physics world (game code changes it), else the default.
    if (auto* physics = world().FindSystem<PhysicsWorld>())
      g = physics->gravity() * main.gravityModifier;
    else if (auto* fx = world().FindSystem<FxSystem>())
      g = fx->gravity * main.gravityModifier;
  }
  if (main.simulationSpace == SimulationSpace::Local && g != Vector3(0))
    g = transform().InverseTransformDirection(g);  // gravity stays world-down in local space
  float fdt = static_cast<float>(dt);
  for (Particle& p : particles_) {
    p.remainingLifetime -= fdt;
    p.velocity += g * fdt;
    p.position += p.velocity * fdt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kSlack; });

  // Emit for this step.
  if (emitting_) {
    // The part of the step left after the delay goes to emission: 0.3 s of delay and a 0.5 s step
    // leave 0.2 s.
    if (delayLeft_ > 0) {
      double used = std::min(delayLeft_, dt);
      delayLeft_ -= used;
      dt -= used;
    }
    if (delayLeft_ <= kSlack) {
      double duration = std::max(0.001f, main.duration);
      double remaining = dt;
      // Lets a zero-length step run once, so bursts at time 0 fire on the frame of Play.
      bool first = true;
      // Walk the step cycle by cycle, so bursts and the end of a cycle land in order.
      while (emitting_ && (remaining > 0 || first)) {
        first = false;
        // A step may cross cycles: at 4.9 s of a 5 s loop, a 0.3 s step runs 0.1 s to the end,
        // resets, then runs 0.2 s of the next cycle.
        double step = std::min(remaining, duration - time_);
        double to = time_ + step;
        if (emission.enabled) {
          for (size_t i = 0; i < emission.bursts.size(); ++i) {
            const ParticleBurst& b = emission.bursts[i];
            if (burstsDone_.size() <= i) burstsDone_.resize(i + 1, 0);
            while (burstsDone_[i] < std::max(b.cycles, 1)) {
              // A burst at 1 s with 3 cycles and a 0.5 s interval is due at 1, 1.5 and 2 s.
              double at = b.time + burstsDone_[i] * b.repeatInterval;
              // Every burst time reached in this cycle and not yet fired.
              if (at > to + kSlack || at > duration + kSlack) break;
              Emit(b.count);
              ++burstsDone_[i];
            }
          }
          // Whole particles are taken out and the fraction is carried on: at rate 10 and steps of
          // 0.016 s, the seventh step brings the carry to 1.12, emits one and keeps 0.12.
          emitCarry_ += Pick(emission.rateOverTime) * step;
          int n = static_cast<int>(std::floor(emitCarry_ + kSlack));
          if (n > 0) {
            emitCarry_ -= n;
            Emit(n);
          }
        }
        time_ = to;
        remaining -= step;
        if (time_ + kSlack >= duration) {
          if (main.loop) {
            time_ = 0;
            burstsDone_.assign(emission.bursts.size(), 0);
            if (remaining <= kSlack) break;
          } else {
            time_ = duration;
            emitting_ = false;
          }
        } else {
          break;
        }
      }
    }
  }

  if (!emitting_ && particles_.empty() && playing_) {
    // Cleared before the action, which therefore cannot run again until Play or Emit sets the flag
    // anew.
    playing_ = false;
    switch (main.stopAction) {
      case ParticleStopAction::None:
        break;
      case ParticleStopAction::Disable:
        gameObject()->SetActive(false);
        break;
      case ParticleStopAction::Destroy:
        engine::Destroy(gameObject());
        break;
    }
  }
}

void ParticleSystem::Tick(const TimeState& t) {
  if (!playing_ && particles_.empty()) return;
  float dt = main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  // Played this frame: its first bursts come now, its time runs from the next frame.
  if (playedFrame_ == t.frameCount) dt = 0;
  Simulate(dt);
}

}  // namespace engine
