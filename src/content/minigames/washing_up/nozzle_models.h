// The hose nozzles of the catalogue ("Nozzles/" + item name): three shapes (a
// pistol grip, a long wand, a shower head) in the items' colours, each with
// its own water spray. Child 0 is the body, child 1 the point where the hose
// pipe attaches, child 2 the spray.
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

struct CatalogueItem;

void RegisterNozzles();
// The model, pipe anchor and spray of one nozzle, on `root`.
void BuildNozzleModel(engine::GameObject& root, const CatalogueItem& item);

}  // namespace ember::content
