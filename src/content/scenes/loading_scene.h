// "LoadingScene": the service façade (which loads "StartScene" when its first
// fetch ends), the sequencer and the banner placeholder, all kept for the run.
#pragma once

namespace content {

void BuildLoadingScene();

}  // namespace content
