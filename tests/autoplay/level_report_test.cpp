#include <gtest/gtest.h>

#include "autoplay/level_recorder.h"

// The line the headless runs print: the tools reading it rely on the keys,
// their order and their types.
TEST(LevelReport, JsonLineHasTheDocumentedShape) {
  autoplay::LevelReport r;
  r.level = 5;
  r.vip = true;
  r.stars = 3;
  r.burnt_rate = 0.0123f;
  r.coins_before = 40;
  r.coins_after = 190;
  r.processes = {1, 9, 10, 3, 4, 5, 7, 6, 8};
  r.frames = 5210;
  r.game_seconds = 52.604;
  r.real_seconds = 57.608;
  EXPECT_EQ(autoplay::ToJsonLine(r),
            "{\"level\":5,\"vip\":true,\"stars\":3,\"burnt_rate\":0.012,\"coins_before\":40,"
            "\"coins_after\":190,\"processes\":[1,9,10,3,4,5,7,6,8],\"frames\":5210,"
            "\"game_seconds\":52.6,\"real_seconds\":57.61}");
}
