// Esc as the phone's back button. Panels that answer back push themselves on
// one stack as they open; the newest one still open answers a press. With
// nothing open, a level opens the settings (which pauses play) and the start
// screen asks whether to quit.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"

namespace ember {

// The open panels, newest on top. A panel leaves the stack when it says it is
// no longer open or when it is destroyed, so a panel closed by its own button
// needs no call here. Cleared with the world.
class BackStack {
 public:
  // `panel` goes on top (moved there when it was on the stack already).
  // `isOpen` says whether it still shows; `onBack` does what back does to it
  // and answers whether that did anything.
  static void Push(engine::Component* panel, std::function<bool()> isOpen,
                   std::function<bool()> onBack);
  // The top open panel's answer to back; nothing when no panel is open.
  static std::optional<bool> Back();
  // Empties the stack; run with every world's reset.
  static void Clear() { entries_.clear(); }

 private:
  struct Entry {
    engine::Ref<engine::Component> panel;
    std::function<bool()> isOpen;
    std::function<bool()> onBack;
  };
  static inline std::vector<Entry> entries_;
};

class BackButton : public engine::Component {
 public:
  bool inLevel = false;             // a level: Esc with nothing open opens the settings
  std::function<void()> askToQuit;  // the start screen's question; empty in a level

  void Update() override;
  // What one press of back does now; false when it did nothing.
  bool Back();
};

}  // namespace ember
