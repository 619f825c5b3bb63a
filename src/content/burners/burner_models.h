// The hand-held burners under "burnerGroup/" (one per catalogue burner, each
// with its flame, sparks and smoke) and their still previews under
// "burnerGroup/Preview/".
#pragma once

namespace ember::content {

void RegisterBurners();

}  // namespace ember::content
