// The knife-sharpening process: a whetstone on the kitchen board seen from
// above, the placeholder knife at rest beside it with the flash effect, and
// the sharpening display with its swipe guide.
#pragma once

namespace ember::content {

// Registers the process template and the store's knife models.
void RegisterKnifeSharpening();

}  // namespace ember::content
