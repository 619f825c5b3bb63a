/*
 * Ties a shared liveness record to each object's lifetime.
 */
#include "platform/engine/object.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : liveness_(std::make_shared<Liveness>()), id_(g_nextInstanceId++) {
  liveness_->target = this;
}

// Surviving Refs then read null.
Object::~Object() {
  liveness_->target = nullptr;
}

}  // namespace engine
