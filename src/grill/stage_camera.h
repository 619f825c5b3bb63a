// The main camera, found once and kept while it lives. Looking it up walks
// every component of the world, and the stage asks for it several times a frame.
#pragma once

#include "platform/engine/render/camera.h"

namespace ember {

engine::Camera* StageCamera();

}  // namespace ember
