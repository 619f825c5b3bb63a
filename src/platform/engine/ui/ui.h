// The whole UI model in one include.
#pragma once

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/ui_event.h"
#include "platform/engine/ui/ui_layout.h"
