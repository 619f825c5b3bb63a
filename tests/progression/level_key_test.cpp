// The chest key in a running level: it stays only where a key may be found,
// the burner's rays collect it and it lands in the heads-up slots.
#include <gtest/gtest.h>

#include "../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "grill/mouse_painter.h"
#include "platform/engine/physics/physics.h"
#include "progression/chest_bonus.h"
#include "progression/key_object.h"

namespace {

autoplay::BotOptions Levels(int n) {
  autoplay::BotOptions o;
  o.levels = n;
  return o;
}

// At a rate of 100 the roll can't take the key away, so the test doesn't depend on chance.
void KeysAlways() {
  GrillGame::LocalTuning();
  DataConfig::SetKeyAppearenceRate(100);
}

// Also used as a loop condition, so it must cope with the moments when no GameManager exists or
// its object is inactive.
bool InBurner() {
  auto* gm = ember::GameManager::instance.get();
  return gm && gm->gameObject()->activeInHierarchy() && gm->currStage == 1;
}

}  // namespace

TEST(LevelKey, TheBurnerCollectsTheKeyIntoTheSlots) {
  GrillGame game(Levels(1), KeysAlways);
  ASSERT_TRUE(game.RunUntil(InBurner));
  auto keys = game.world.FindObjectsOfType<ember::KeyObject>();
  ASSERT_EQ(keys.size(), 1u);
  engine::Camera* cam = engine::Camera::main();
  // Projects the key to the screen and casts a ray back through that point. The first thing hit
  // must be the key itself: something in front of it would keep the burner's rays off.
  engine::Vector3 s = cam->WorldToScreenPoint(keys[0]->transform().position());
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(s), hit));
  EXPECT_EQ(hit.gameObject()->tag(), "key") << hit.gameObject()->name();
  float best = 1e9f;
  // The Ref turns false once the object is destroyed, which is how the loop notices the
  // collection; the plain pointer in keys would dangle then.
  engine::Ref<engine::GameObject> keyGo(keys[0]->gameObject());
  // Ends when the key is gone, when the burner stage is left or after 3000 frames. The distances
  // and hits gathered here are only printed; the verdict comes from the stored values at the end.
  for (int i = 0; i < 3000 && keyGo && InBurner(); ++i) {
    game.world.RunFrames(1);
    if (!keyGo) break;
    engine::Vector3 k = cam->WorldToScreenPoint(keyGo->transform().position());
    engine::Vector3 p = ember::MousePainter::PaintPosition;
    best = std::min(best, glm::length(engine::Vector2(k.x - p.x, k.y - p.y)));
    engine::RaycastHit h2;
    if (i % 200 == 0 && engine::Physics::Raycast(cam->ScreenPointToRay(k), h2))
      fprintf(stderr, "frame %d hit %s at key screen; paint %f %f key %f %f\n", i,
              h2.gameObject()->name().c_str(), p.x, p.y, k.x, k.y);
  }
  fprintf(stderr, "closest %f keyalive %d\n", best, (bool)keyGo);
  // Plays the level out before the stored values are read: one key held, and level 1 noted as the
  // latest that gave one.
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.Pref("KeysCollected", 0), 1);
  EXPECT_EQ(game.Pref("LatestLevelReceivedKey", 0), 1);
}
