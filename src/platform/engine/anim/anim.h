// Clips, controllers and the animator in one include.
#pragma once

#include "platform/engine/anim/animation_clip.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/anim/animator_controller.h"
