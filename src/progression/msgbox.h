// A yes/no dialog: its first child is the dialog, the answer goes to a callback.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace ember {

class msgbox : public engine::Component {
 public:
  std::function<void(bool)> callback;

  void show(std::function<void(bool)> answer);
  void agree();   // hides the dialog and answers true
  void cancel();  // hides the dialog and answers false

 private:
  void Close(bool answer);
};

}  // namespace ember
