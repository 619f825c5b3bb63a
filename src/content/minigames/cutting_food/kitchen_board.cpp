/*
 * Assembles the worktop scenery, the cutting board and a board game's camera from simple parts.
 * The three builders keep no state and don't call one another: each works under the object it is
 * given, so the caller decides their order. Their heights meet at y = 0, the worktop's top face,
 * on which a board centred at kBoardCentre rests.
 */
#include "content/minigames/cutting_food/kitchen_board.h"

#include "content/models/model_kit.h"
#include "minigames/common/exclusive_camera.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_builders.h"

namespace ember::content::kitchen_board {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Meshes = engine::Meshes;

void BuildWorktop(GameObject* parent, Color accent) {
  GameObject* top = AddPart(parent, "Worktop", Meshes::Box(Vector3(16, 0.4f, 16), Flat()),
                            Mat("Worktop", palette::Tile), Vector3(0, -0.2f, 2));
  top->AddComponent<engine::BoxCollider>();
  AddPart(parent, "WorktopEdge", Meshes::Box(Vector3(16, 0.46f, 0.5f), Flat()),
          Mat("WorktopEdge", palette::WoodDark), Vector3(0, -0.2f, -6));
  // Wall tiles in two tones behind the board.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 10; ++col) {
      Color tile = (row + col) % 2 ? Color(0.93f, 0.88f, 0.8f) : Color(0.86f, 0.8f, 0.72f);
      AddPart(parent, "WallTile", Meshes::Box(Vector3(1.95f, 1.95f, 0.1f), Flat()),
              Mat("WallTile", tile), Vector3(-7 + col * 2.0f, 1 + row * 2.0f, 8.5f));
    }
  AddPart(parent, "Towel", Meshes::Box(Vector3(1.4f, 0.08f, 1.0f), Flat()), Mat("Towel", accent),
          Vector3(-3.6f, 0.05f, 4.2f), Vector3(0, -12, 0));
  AddPart(parent, "OilBottle", Meshes::Cylinder(0.3f, 1.3f, 8, true, Flat()),
          Mat("Oil", Color(0.85f, 0.7f, 0.2f)), Vector3(-3.4f, 0.65f, 6.2f));
  AddPart(parent, "OilCap", Meshes::Cylinder(0.12f, 0.25f, 8, true, Flat()),
          Mat("OilCap", Color(0.2f, 0.45f, 0.25f)), Vector3(-3.4f, 1.42f, 6.2f));
}

void BuildBoardLook(GameObject* board, Color wood) {
  Color dark(wood.r * 0.78f, wood.g * 0.72f, wood.b * 0.7f);
  AddPart(board, "BoardBody", Meshes::RoundedBox(kBoardSize, 0.1f, 2, Flat()), Mat("Board", wood));
  AddPart(board, "BoardGroove",
          Meshes::Box(Vector3(kBoardSize.x - 0.5f, 0.02f, kBoardSize.z - 0.5f), Flat()),
          Mat("BoardGroove", dark), Vector3(0, kBoardSize.y / 2, 0));
  AddPart(board, "BoardInlay",
          Meshes::Box(Vector3(kBoardSize.x - 0.7f, 0.024f, kBoardSize.z - 0.7f), Flat()),
          Mat("BoardInlay", wood), Vector3(0, kBoardSize.y / 2, 0));
  auto* box = board->AddComponent<engine::BoxCollider>();
  // The collider ignores the inlay's small rise: with the board at kBoardCentre its top is at
  // 0.125 + 0.125 = 0.25, which is kBoardTop.
  box->SetSize(kBoardSize);
}

GameObject* BuildBoardCamera(GameObject* parent, const std::string& name, int layer) {
  GameObject* go = GameObject::Create(name, parent);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->depth = 1;  // over the restaurant's camera while the board game plays
  // The mask holds a single bit, 2048 for layer 11, so anything meant to be seen must be on that
  // layer. The shift needs a layer from 0 to 31.
  cam->cullingMask = 1u << layer;
  cam->backgroundColor = kBackground;
  // The restaurant's camera rests while the board has the screen.
  go->AddComponent<MiniGame::ExclusiveCamera>();
  return go;
}

}  // namespace ember::content::kitchen_board
