// Everything game code needs from the engine core, in one include.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/resources.h"
#include "platform/engine/task.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
