// Tweens in one include.
#pragma once

#include "platform/engine/tween/ease.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/tween/tween_manager.h"
#include "platform/engine/tween/tween_shortcuts.h"
