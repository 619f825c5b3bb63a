// The cash register's low-poly models: banknotes and coins (each colour-coded
// with its value printed on it), the open cash drawer holding one stack per
// face value, the counter with its change mat, the register itself and the
// room behind the customer.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace ember::content::cash_register {

// Everything of the mini-game is drawn by its own camera on this layer, so
// the hidden grill stage's restaurant never shows through.
inline constexpr int kRegisterLayer = 9;

// The layout, in the register's own space. The scene is centred on the
// customer, who stands where the guards of a VIP visit flank him.
inline constexpr float kCentreX = -1.209f;
inline constexpr engine::Vector3 kCustomerSpot{kCentreX, 0, 2.85f};
inline constexpr float kCounterTop = 0.62f;    // height of the counter's surface
inline constexpr float kCounterFront = 1.55f;  // z of the counter's front edge
inline constexpr float kCounterBack = 2.45f;   // z of its back edge
inline constexpr float kDrawerFloor = 0.40f;   // height of the open drawer's trays
inline constexpr float kDrawerFront = 0.85f;   // z of the drawer's front
inline constexpr float kDrawerBack = 1.55f;    // z where it comes out from under the counter
inline constexpr float kNoteRowZ = 1.34f;      // the notes' compartments, at the back
inline constexpr float kCoinRowZ = 1.03f;      // the coin cups, at the front
inline constexpr float kDrawerHalfWidth = 0.74f;
inline constexpr float kCompartment = 0.34f;  // width of a note's compartment
// The front row: the smallest note on the left, the coins' cups on the right
// (x from the centre).
inline constexpr float kFrontNoteX = -0.38f;
inline constexpr float kCoinCupX[2] = {0.2f, 0.5f};
inline constexpr float kSpotRowNear = 1.80f;  // the counter spots: two rows of four
inline constexpr float kSpotRowFar = 2.16f;
inline constexpr float kSpotColumn = 0.32f;
inline constexpr engine::Vector3 kCameraPosition{kCentreX, 3.5f, -0.3f};
inline constexpr engine::Vector3 kCameraEuler{46, 0, 0};
inline constexpr float kCameraFieldOfView = 54;

// A note's size (lying flat) and a coin's radius.
inline constexpr engine::Vector3 kNoteSize{0.27f, 0.012f, 0.135f};
inline constexpr float kCoinRadius = 0.06f;

// The face values the drawer holds, largest first; below five they are coins.
const std::vector<int>& FaceValues();
bool IsCoin(int value);

// Where the counter copy of a value is registered ("CashRegister/Cash_20").
std::string CashPath(int value);
// Registers one counter copy per face value; safe to call again.
void RegisterCashTemplates();

// A copy lying on the counter: the piece with its printed value, tagged
// "Cash" with a collider for taps.
void BuildCashPiece(engine::GameObject& root, int value);
// The drawer's piece of a value: a small stack whose top carries the Cash.
void BuildTrayStack(engine::GameObject& root, int value);

// The scenery around the play: floor, back wall, counter and register body.
void BuildRoom(engine::GameObject* parent);
// The open drawer under the counter edge (its compartments, without pieces).
void BuildDrawer(engine::GameObject* parent);

}  // namespace ember::content::cash_register
