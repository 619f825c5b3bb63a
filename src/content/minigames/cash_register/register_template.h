// The cash-register process the sequencer creates in "GameScene": the room,
// counter and open drawer seen by the register's own camera, the customer's
// spot, the register's screen with the bill, the amount paid and the change
// still owed, the start hint, the success display and its confetti.
#pragma once

namespace ember::content {

// Registers the counter copies' templates and the process template under
// ProcessManager::kCashRegisterPath; safe to call again.
void RegisterCashRegisterContent();

}  // namespace ember::content
