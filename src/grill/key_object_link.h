// The chest key a level may hide on the griddle. The burner's rays collect it
// when they pass over it; the key itself (its appearance rules, its flight to
// the heads-up slots and the chest bonus) belongs to the progression module.
#pragma once

#include "progression/key_object.h"
