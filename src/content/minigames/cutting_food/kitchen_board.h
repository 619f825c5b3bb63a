// The worktop both kitchen board games share: food selection flicks the foods
// onto the cutting board, and cutting food lays them out where they came to
// rest, so the board lies at the same place in both. Positions are world
// positions (the process objects stand at the origin).
#pragma once

#include "platform/engine/engine.h"

namespace ember::content::kitchen_board {

inline constexpr engine::Vector3 kBoardCentre{0, 0.125f, 1.4f};
inline constexpr engine::Vector3 kBoardSize{3.8f, 0.25f, 5.0f};
inline constexpr float kBoardTop = 0.25f;
inline constexpr int kCuttingLayer = 11;    // what the cutting camera draws
inline constexpr int kSelectionLayer = 12;  // what the selection camera draws
inline const engine::Color kBackground = engine::Color::Bytes(52, 40, 36);

// The worktop, the tiled wall behind it and a few props, under `parent`.
void BuildWorktop(engine::GameObject* parent, engine::Color accent);
// The board's look (wood, a darker rim, a groove) on `board`, its centre at
// `board`'s origin, and its own box collider.
void BuildBoardLook(engine::GameObject* board, engine::Color wood);
// A perspective camera for a board game: in front of everything else and
// drawing only `layer`.
engine::GameObject* BuildBoardCamera(engine::GameObject* parent, const std::string& name,
                                     int layer);

}  // namespace ember::content::kitchen_board
