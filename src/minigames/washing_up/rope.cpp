/*
 * Draws the hose pipe as a line between two anchors. Start takes the first anchor from Hose, whose
 * Awake must have run, and spreads the nodes evenly; LateUpdate then pins both ends and relaxes
 * the nodes between.
 */
#include "minigames/washing_up/rope.h"

#include "minigames/washing_up/hose.h"
#include "platform/engine/fx/line_renderer.h"

namespace ember {

void Rope::Start() {
  if (Hose::instance)
    if (auto* start = Hose::instance->getStartRopeAnchor()) anchor1 = start->gameObject();
  if (!line) line = GetComponent<engine::LineRenderer>();
  if (!line) line = gameObject()->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(nodeCount);
  line->SetWidth(ropeSize, ropeSize);
  engine::Color grey(0.2f, 0.2f, 0.2f);
  line->SetColors(grey, grey);
  nodes.assign(nodeCount, engine::Vector3(0));
  // Two nodes are the least that work, since nodeCount - 1 is the divisor below.
  if (!anchor1 || !anchor2 || nodeCount < 2) return;
  engine::Vector3 a = anchor1->transform().position(), b = anchor2->transform().position();
  for (int i = 0; i < nodeCount; ++i)
    nodes[i] = engine::Vec3::LerpUnclamped(a, b, static_cast<float>(i) / (nodeCount - 1));
}

void Rope::LateUpdate() {
  if (!anchor1 || !anchor2 || nodeCount < 2 || !line) return;
  nodes.front() = anchor1->transform().position();
  nodes.back() = anchor2->transform().position();
  for (int i = 1; i < nodeCount - 1; ++i) {
    // nodes[i - 1] already holds this frame's value and nodes[i + 1] the last frame's, so a move
    // of the far anchor travels along the line over several frames.
    nodes[i] = (nodes[i - 1] + nodes[i + 1]) * 0.5f;
    nodes[i].y += gravity / 100;
    if (i == 1) nodes[i].x = anchor1->transform().position().x;
  }
  line->SetPositions(nodes);
}

}  // namespace ember
