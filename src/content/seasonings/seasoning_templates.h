// The seasoning tools under "Seasonings/": grinders (normal and reverse) and
// squeeze bottles for several seasonings, with their granule, sauce-drop and
// splat templates.
#pragma once

namespace ember::content {

void RegisterSeasonings();

}  // namespace ember::content
