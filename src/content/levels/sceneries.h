// The level sceneries, registered as templates under "Levels/": each holds a
// kitchen, a griddle with its foods and the customer's table with the plated
// copies, and a StageManager that shows them per phase.
#pragma once

namespace ember::content {

// Steak, Sausages, ChickenSkewers, CornAndPeppers, Salmon, BurgerPatties.
void RegisterSceneries();

}  // namespace ember::content
