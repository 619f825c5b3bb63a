// A mini-game's start hint (a moving finger and a caption) teaches a newcomer:
// it shows until the player has started that mini-game once, which the
// progress store remembers as the mini-game's lesson ("Tutorial/CashRegister"),
// so later levels go without it. A hint never takes the pointer: the play is
// the same with or without it.
#pragma once

#include <string>

#include "flow/process_type.h"

namespace engine {
class GameObject;
}

namespace ember::start_hint {

// The store's name of a mini-game's lesson ("CashRegister" for "Tutorial/CashRegister").
std::string LessonOf(ProcessType type);
// At the mini-game's start: `hint` is hidden when its lesson was learnt on an
// earlier level, and left as it is otherwise.
void HideIfLearnt(ProcessType type, engine::GameObject* hint);
// The player's first touch of the mini-game: `hint` goes and the lesson is learnt.
void Done(ProcessType type, engine::GameObject* hint);

}  // namespace ember::start_hint
