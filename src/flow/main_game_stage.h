// What the sequencer needs of the grill stage: the component on the grill
// stage's template that plays the Burner and Seasoning phases and the result.
#pragma once

#include "platform/engine/component.h"

class MainGameStage : public engine::Component {
 public:
  virtual void GoToBurnerProcess() = 0;     // the Burner phase begins
  virtual void GoToSeasoningProcess() = 0;  // the Seasoning phase begins
  virtual void ShowCompletedPanel() = 0;    // the level's processes are done
};
