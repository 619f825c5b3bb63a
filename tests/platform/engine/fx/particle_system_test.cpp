#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/fx/fx.h"

using namespace engine;

namespace {

ParticleSystem* MakeBurst(int count, float lifetime) {
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = ParticleRange(1, 3);
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0, count});
  return ps;
}

std::vector<Vector3> RunSeeded(uint64_t seed) {
  World world;
  world.random().InitState(seed);
  ParticleSystem* ps = MakeBurst(20, 2);
  ps->shape.shapeType = ParticleShape::Sphere;
  ps->main.gravityModifier = 1;
  world.RunFrames(30);
  std::vector<Vector3> out;
  for (const Particle& p : ps->particles()) out.push_back(ps->WorldPosition(p));
  return out;
}

}  // namespace

TEST(ParticleSystem, BurstEmitsAllAtOnceAndLifetimeEndsThem) {
  World world;
  world.time().targetFrameRate = 100;
  ParticleSystem* ps = MakeBurst(25, 0.5f);
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  world.StepFixed();
  EXPECT_EQ(ps->particleCount(), 25);
  world.RunFrames(49);
  EXPECT_EQ(ps->particleCount(), 25);
  world.StepFixed();  // 0.5 s after the burst
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // its one-second cycle is not over yet
  world.RunFrames(50);
  EXPECT_FALSE(ps->isPlaying());  // not looping: done once the cycle ends and it is empty

  ps->Emit(3);  // works when stopped too
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, RateLoopsAndMaxParticles) {
  World world;
  world.time().targetFrameRate = 100;
  auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 20;
  ps->emission.bursts.push_back({0.25f, 5});
  world.RunFrames(101);  // 1 s of emission: 20 by rate, and a burst in each of two cycles
  EXPECT_EQ(ps->particleCount(), 30);
  ps->main.maxParticles = 32;
  world.RunFrames(100);
  EXPECT_EQ(ps->particleCount(), 32);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // until the particles are gone
  ps->Stop(true, true);
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto a = RunSeeded(7), b = RunSeeded(7), c = RunSeeded(8);
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(TrailRenderer, RecordsPointsAsItMovesAndForgetsOldOnes) {
  World world;
  world.time().targetFrameRate = 100;
  GameObject* go = GameObject::Create("knife");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    world.StepFixed();
  }
  EXPECT_EQ(trail->positionCount(), 5);
  world.RunFrames(5);  // standing still: no new points
  EXPECT_EQ(trail->positionCount(), 5);
  world.RunFrames(10);
  EXPECT_LE(trail->positionCount(), 1);  // older than its time: forgotten
  EXPECT_EQ(trail->Points().front(), Vector3(4, 0, 0));
}

TEST(LineRenderer, StripHasTwoVerticesPerPointFacingTheViewer) {
  World world;
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  line->SetWidth(0.2f, 0.4f);
  line->SetColors(Color::Red(), Color::Blue());
  auto strip = line->BuildStrip({1, 0, -10});  // seen from in front (-z)
  ASSERT_EQ(strip.size(), 6u);
  EXPECT_NEAR(glm::length(strip[1].position - strip[0].position), 0.2f, 1e-5f);
  EXPECT_NEAR(glm::length(strip[5].position - strip[4].position), 0.4f, 1e-5f);
  EXPECT_NEAR(strip[0].position.z, 0, 1e-5f);  // spread across the view, not towards it
  EXPECT_EQ(strip[0].color, Color::Red());
  EXPECT_EQ(strip[5].color, Color::Blue());
  EXPECT_NEAR(strip[2].uv.x, 0.5f, 1e-5f);
}

TEST(ParticleSystem, HidingStopsItAndShowingPlaysItAgain) {
  World world;
  world.time().targetFrameRate = 100;
  ParticleSystem* ps = MakeBurst(5, 10);
  world.RunFrames(50);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();  // hidden: does not start
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject()->SetActive(true);  // plays on awake again, from the start
  world.StepFixed();
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_NEAR(ps->time(), 0.01f, 1e-6f);  // one frame into a fresh cycle
}
