/*
 * Holds the fixed colours and styles that the people are built from. The regular looks form one
 * list, created on first use and returned by reference, while the VIP and guard looks are returned
 * as fresh values. List order matters: entry 0 becomes Customers/Customer1, so inserting a look in
 * the middle renumbers those after it.
 */
#include "content/customers/customer_looks.h"

namespace ember::content {

using engine::Color;

const std::vector<CustomerLook>& CustomerLooks() {
  // Values are positional: skin, hair, shirt, trousers, hair style, glasses.
  static const std::vector<CustomerLook> looks = {
      {Color::Bytes(246, 206, 170), Color::Bytes(92, 58, 34), Color::Bytes(64, 150, 220),
       Color::Bytes(58, 64, 86), 0, false},
      {Color::Bytes(226, 178, 140), Color::Bytes(210, 120, 40), Color::Bytes(236, 92, 110),
       Color::Bytes(70, 70, 90), 1, false},
      {Color::Bytes(150, 98, 66), Color::Bytes(30, 26, 26), Color::Bytes(250, 196, 60),
       Color::Bytes(60, 90, 70), 2, true},
      {Color::Bytes(252, 220, 190), Color::Bytes(240, 214, 120), Color::Bytes(110, 190, 110),
       Color::Bytes(90, 70, 60), 1, true},
      {Color::Bytes(196, 140, 100), Color::Bytes(60, 40, 30), Color::Bytes(160, 110, 210),
       Color::Bytes(50, 50, 60), 3, false},
      {Color::Bytes(238, 196, 160), Color::Bytes(150, 150, 160), Color::Bytes(240, 140, 60),
       Color::Bytes(80, 60, 50), 0, true},
  };
  return looks;
}

CustomerLook VipLook() {
  return {Color::Bytes(240, 200, 164),
          Color::Bytes(40, 30, 26),
          Color::Bytes(36, 36, 46),
          Color::Bytes(30, 30, 38),
          0,
          true};
}

// Style 3 draws a cap tinted from the shirt, so the hair colour here does not show on the model.
CustomerLook GuardLook() {
  return {Color::Bytes(200, 150, 112),
          Color::Bytes(20, 20, 20),
          Color::Bytes(24, 24, 30),
          Color::Bytes(24, 24, 30),
          3,
          true};
}

}  // namespace ember::content
