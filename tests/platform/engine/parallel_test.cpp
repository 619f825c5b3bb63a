// Start-up work spread over the cores: every piece runs once, whatever the count.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/engine/parallel.h"

TEST(ParallelFor, RunsEveryIndexExactlyOnce) {
  for (size_t count : {0, 1, 2, 7, 1000}) {
    std::vector<std::atomic<int>> runs(count);
    engine::ParallelFor(count, [&](size_t i) { runs[i].fetch_add(1); });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " " << i;
  }
}
