// The customers' low-poly models as templates: "Customers/Customer1" ...
// (one per look), "Customers/VipCustomer", "Customers/VipGuards", and the
// start screen's speech cloud "Customers/MsgCloud". Every person has an
// animator with the states "idle", "Exellent", "Good" and "Bad".
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace ember::content {

inline constexpr const char* kVipCustomerPath = "Customers/VipCustomer";
inline constexpr const char* kVipGuardsPath = "Customers/VipGuards";
inline constexpr const char* kMsgCloudPath = "Customers/MsgCloud";

// Paths of the regular customers, in portrait order.
std::vector<std::string> CustomerPaths();

// Registers the templates above; safe to call again.
void RegisterCustomerTemplates();

// Puts the level's customer (initCustomer) at `parent`: on the start screen
// with the speech cloud, in the grill stage seated and hidden.
engine::GameObject* BuildCustomerSpot(engine::GameObject* parent, bool startScreen);

}  // namespace ember::content
