// The window's frame pacer at 99 frames a second with no work: how late each
// frame starts (the step it measures beyond the period) and how much CPU the
// waiting thread spends per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "platform/backend/sdl_gl/frame_pacer.h"

namespace {

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void BM_FramePacerAt99(benchmark::State& state) {
  constexpr int kFps = 99;
  const double period = 1.0 / kFps;
  engine::FramePacer pacer;
  pacer.WaitNextFrame(kFps);
  double lateSum = 0, lateMax = 0, cpu = 0;
  int64_t frames = 0, overHalfMs = 0;
  for (auto _ : state) {
    double before = ThreadCpuSeconds();
    double step = pacer.WaitNextFrame(kFps);
    cpu += ThreadCpuSeconds() - before;
    double late = std::max(0.0, step - period);
    lateSum += late;
    lateMax = std::max(lateMax, late);
    if (late > 0.0005) ++overHalfMs;
    ++frames;
  }
  state.counters["late_mean_ms"] = lateSum / frames * 1e3;
  state.counters["late_max_ms"] = lateMax * 1e3;
  state.counters["late_over_0.5ms_share"] = static_cast<double>(overHalfMs) / frames;
  state.counters["cpu_per_frame_ms"] = cpu / frames * 1e3;
}
BENCHMARK(BM_FramePacerAt99)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
