#include "content/minigames/minigames_content.h"

#include "content/minigames/cash_register/register_template.h"

namespace ember::content {

// One line per mini-game: each registers its process template under the
// sequencer's path for it, and its models.
void RegisterMiniGameContent() {
  RegisterCashRegisterContent();
}

}  // namespace ember::content
