/*
 * Turns small letter grids into puzzle stages. Registration stores one template per grid under its
 * level path; BuildStage runs when such a template is built, laying the shelves from top to bottom
 * and linking stage, shelf groups and frames. Foods are not created here: each letter becomes a
 * pair of food template and starting frame in the stage's list. The food templates must therefore
 * be registered before a stage is built.
 */
#include "content/minigames/food_puzzle/food_puzzle_levels.h"

#include "content/minigames/food_puzzle/food_puzzle_models.h"
#include "content/models/model_kit.h"
#include "minigames/food_puzzle/frame_group.h"
#include "minigames/food_puzzle/item_frame.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "platform/engine/physics/physics.h"

namespace ember::content::food_puzzle {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kShelfStep = 0.92f;  // between two shelves
constexpr float kSeatLift =
    0.2f;  // a frame's point above its shelf, where a seated food's middle is

// Every kind fills exactly one shelf, one shelf (or its worth of frames) is
// free, and no shelf starts complete: each level can be won from its start.
const std::vector<LevelLayout> kNormal = {
    {"AB.", "BAA", "B.."},
    {"ABA", "B.B", "A.."},
    {"ABC", "CAB", "BCA", "..."},
    {"AB.", "CAB", "BC.", "CA."},
    {"ABC", "DAB", "CDA", "BCD", "..."},
    {"AB.", "CDA", "BCD", "DA.", "BC."},
    {"DCB", "A.A", "CBD", "B.C", "D.A"},
    {"ABC", "DEA", "BCD", "EAB", "CDE", "..."},
    {"AB.", "CDE", "EAB", "DC.", "BED", "CA."},
    {"EDC", "BA.", "CEB", "AD.", "DBA", "C.E"},
};

// The same rules with four frames to a shelf, so each letter used occurs four times. The second
// level has 12 frames, four A, four B and four free. A new row must keep these counts.
const std::vector<LevelLayout> kHard = {
    {"ABAB", "BABA", "...."},
    {"AAB.", "BBA.", "AB.."},
    {"ABCA", "BCAB", "CABC", "...."},
    {"ABC.", "CAB.", "BCAA", "BC.."},
    {"ABCD", "BCDA", "CDAB", "DABC", "...."},
    {"ABC.", "DAB.", "CDAB", "DCB.", "AD.C"},
    {"DCBA", "A..D", "CBDA", "BC.C", "BAD."},
    {"ABCD", "EABC", "DEAB", "CDEA", "BCDE", "...."},
    {"AB.C", "DEAB", "CE.D", "BACE", "D.EA", "CB.D"},
    {"EDCB", "AE.A", "BCDE", "D.BC", "AEB.", "CD.A"},
};

void BuildStage(GameObject& root, const LevelLayout& layout, int levelIndex) {
  auto* stage = root.AddComponent<MiniGame::MiniGameStage>();
  GameObject* foods = GameObject::Create("Foods", &root);
  stage->foodsParent = foods;
  const int shelves = static_cast<int>(layout.size());
  // A little below the middle: the coins and the timer take the top of the screen.
  const float topY = kInteriorCentreY + (shelves - 1) * kShelfStep / 2 - 0.45f;
  for (int s = 0; s < shelves; ++s) {
    const std::string& row = layout[s];
    const int frames = static_cast<int>(row.size());
    // With four shelves the first surface lies 1.38 - 0.45 = 0.93 above kInteriorCentreY, and the
    // others follow at 0.01, -0.91 and -1.83.
    const float surface = topY - s * kShelfStep;
    GameObject* shelf = GameObject::Create("Shelf" + std::to_string(s + 1), &root);
    auto* group = shelf->AddComponent<MiniGame::FrameGroup>();
    group->miniGameStage = stage;
    stage->frameGroups.emplace_back(group);
    BuildShelfPlate(shelf, surface);
    // Four frames sit closer together to limit the row's width: their centres span 2.4, where a
    // step of 0.95 would make it 2.85. Three frames span 1.9.
    const float step = frames > 3 ? 0.8f : 0.95f;
    for (int f = 0; f < frames; ++f) {
      // Dividing by 2.0f keeps the half for even counts: four frames start at -1.5 * 0.8 = -1.2
      // and end at 1.2. Whole-number division would shift the row by 0.4.
      Vector3 at((f - (frames - 1) / 2.0f) * step, surface + kSeatLift, 0);
      GameObject* frame = AddPart(shelf, "Frame" + std::to_string(f + 1), SlotTileMesh(0.66f),
                                  Mat("Slot", Color::Bytes(206, 218, 228)), at);
      auto* box = frame->AddComponent<engine::BoxCollider>();
      box->SetCenter({0, 0.05f, 0});
      box->SetSize({0.5f, 0.5f, 0.7f});
      // A trigger reports overlaps without pushing foods away. At 0.5 wide, neighbouring boxes
      // stay 0.3 apart even at the narrow step.
      box->SetIsTrigger(true);
      auto* slot = frame->AddComponent<MiniGame::ItemFrame>();
      slot->entryColor = Color::Bytes(150, 214, 130);
      // Skipped only after the frame is complete, so an empty place can still take a food later.
      if (row[f] == '.') continue;
      const engine::Template* food =
          engine::Resources::LoadTemplate(FoodTemplatePath(KindOf(row[f], levelIndex)));
      stage->initFoods.push_back({food, slot});
    }
  }
  // Runs after the loops so that it reaches every shelf and frame. Objects added under the stage
  // later need their layer set separately.
  root.SetLayerRecursively(kPuzzleLayer);
}

void Register(const std::vector<LevelLayout>& layouts, std::string (*path)(int), int kindShift) {
  for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
    // The template keeps this pointer, which stays valid because the grids are constants at
    // namespace scope. The index is copied, as the loop's own variables are gone when the template
    // runs.
    const LevelLayout* layout = &layouts[i];
    int index = i + kindShift;
    engine::Resources::RegisterTemplate(
        path(i + 1), [layout, index](GameObject& root) { BuildStage(root, *layout, index); });
  }
}

}  // namespace

const std::vector<LevelLayout>& NormalLayouts() {
  return kNormal;
}
const std::vector<LevelLayout>& HardLayouts() {
  return kHard;
}

// Gives a food kind counted from 1, moving on by three kinds per level: B at index 2 is 1 + 6 = 7,
// hence kind 8 if there are more than seven. Letters start at A, so the dot must be filtered out
// first. A to E stay distinct as long as there are at least five kinds.
int KindOf(char letter, int levelIndex) {
  const int kinds = static_cast<int>(FoodKinds().size());
  return (letter - 'A' + levelIndex * 3) % kinds + 1;
}

std::string NormalLevelPath(int level) {
  return "FoodPuzzle/Levels/Level" + std::to_string(level);
}
std::string HardLevelPath(int level) {
  return "FoodPuzzle/Levels/HardLevel" + std::to_string(level);
}

void RegisterStageTemplates() {
  Register(kNormal, NormalLevelPath, 0);
  // The shift of 5 gives the first hard level the same letter-to-food mapping as the sixth normal
  // level.
  Register(kHard, HardLevelPath, 5);
}

}  // namespace ember::content::food_puzzle
