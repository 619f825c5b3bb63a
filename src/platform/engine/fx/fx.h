// Particles, lines and trails in one include.
#pragma once

#include "platform/engine/fx/fx_system.h"
#include "platform/engine/fx/gradient.h"
#include "platform/engine/fx/line_renderer.h"
#include "platform/engine/fx/particle_system.h"
