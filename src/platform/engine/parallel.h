// Runs independent pieces of work (drawing pictures, synthesising sounds at
// start-up) on every core of the machine.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Calls work(i) once for every i in [0, count), spread over the machine's
// cores, and returns when all are done. The calls must not depend on each
// other nor touch the world: results go into slots the caller owns.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace engine
