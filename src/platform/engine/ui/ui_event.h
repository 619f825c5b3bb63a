// A list of listeners a widget calls back (a button's click, a toggle's change).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in the order added. The list is copied first, so a
  // listener may add or remove listeners (or destroy the widget) safely.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine::ui
