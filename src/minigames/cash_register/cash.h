// A banknote or coin of the cash register: the drawer's pieces and the copies
// handed out onto the counter.
#pragma once

#include "platform/engine/engine.h"

namespace ember {

class Cash : public engine::Component {
 public:
  int Value = 0;              // face value in whole currency units
  bool isCashObject = false;  // a copy lying on the counter; false on the drawer's pieces
  int flight = 0;             // which flight moves it now: a newer flight takes over
};

}  // namespace ember
