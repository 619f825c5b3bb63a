// The pictures of the bonus screens: chests shut and open, the present box
// and its lid, and the mystery card.
#include "content/bonus/bonus_sprites.h"

#include "platform/engine/render/vector_canvas.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"

namespace ember::content {

using engine::Color;
using engine::Paint;
using engine::Vector2;
using engine::VectorCanvas;

namespace {

const Color kOutline = Color::Bytes(60, 40, 28);
const Color kWood = Color::Bytes(176, 104, 52);
const Color kWoodDark = Color::Bytes(124, 68, 34);
const Color kGold = Color::Bytes(255, 200, 60);
const Color kGoldDark = Color::Bytes(196, 130, 24);

// Drawn on first use: only the bonus screens show these, so neither start-up
// nor a run without a window pays for them.
void Add(const char* name, int w, int h, void (*draw)(VectorCanvas&)) {
  // The lambda copies the size and a plain function pointer, so it stays usable after Add returns.
  // The canvas is made inside it, which keeps a registered sprite down to a name, a size and a
  // recipe until its picture is wanted.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->drawWidth = w;
  sprite->drawHeight = h;
  sprite->draw = [w, h, draw] {
    VectorCanvas canvas(w, h);
    draw(canvas);
    return canvas.TakeImage();
  };
  engine::Resources::RegisterSprite(sprite);
}

// Shared by both chests, so a change here shows in the shut and the open picture alike. Y grows
// upwards: the soft shadow lies at the bottom and the lids sit at larger y. The straps at x 60 and
// 196 mirror each other about the middle, 128, and the narrower gold over the dark gold leaves a 4
// unit rim on either side.
void ChestBody(VectorCanvas& c) {
  c.FillRoundedRect({10, 4}, {246, 30}, 12, Color(0, 0, 0, 0.22f), 4);
  c.FillRoundedRect({14, 12}, {242, 126}, 16, kOutline);
  c.FillRoundedRect({22, 20}, {234, 118}, 11, Paint::Vertical(20, kWoodDark, 118, kWood));
  for (float x : {60.0f, 196.0f}) c.FillRect({x - 12, 14}, {x + 12, 124}, kGoldDark);
  for (float x : {60.0f, 196.0f}) c.FillRect({x - 8, 14}, {x + 8, 124}, kGold);
}

// The lid goes on after the body and overlaps it from y 112 to 126, hiding the body's top edge.
// The lock comes later still, because it spans the seam from 86 to 146.
void ChestClosed(VectorCanvas& c) {
  ChestBody(c);
  // The domed lid and the lock.
  c.FillRoundedRect({10, 112}, {246, 200}, 40, kOutline);
  c.FillRoundedRect({18, 120}, {238, 192}, 34,
                    Paint::Vertical(120, kWood, 192, Color::Bytes(212, 138, 74)));
  for (float x : {60.0f, 196.0f}) c.FillRect({x - 8, 116}, {x + 8, 196}, kGold);
  c.FillRoundedRect({104, 86}, {152, 146}, 10, kOutline);
  c.FillRoundedRect({109, 91}, {147, 141}, 7, kGold);
  c.FillCircle({128, 122}, 7, kOutline);
  c.FillRect({125, 100}, {131, 120}, kOutline);
  c.FillRoundedRect({34, 170}, {120, 182}, 6, Color(1, 1, 1, 0.25f));
}

void ChestOpen(VectorCanvas& c) {
  // The lid thrown back, the inside glowing with coins.
  c.FillRoundedRect({18, 150}, {238, 236}, 30, kOutline);
  c.FillRoundedRect({26, 158}, {230, 228}, 24, kWoodDark);
  // The glow fades to zero alpha exactly at its radius of 100, so the circle shows no hard edge.
  c.FillCircle(
      {128, 130}, 100,
      Paint::Radial({128, 130}, 100, Color(1, 0.95f, 0.6f, 0.9f), Color(1, 0.9f, 0.5f, 0)));
  // Painted after the lid and the glow so that the body covers their lower parts and both seem to
  // rise from behind it.
  ChestBody(c);
  c.FillRoundedRect({22, 108}, {234, 130}, 8, Color::Bytes(70, 38, 20));
  // Five coins at x 58, 93, 128, 163 and 198, dark gold first and then alternating. They reach y
  // 144, above the body's top at 126, so they look heaped over the rim.
  for (int i = 0; i < 5; ++i) c.FillCircle({58.0f + 35 * i, 128}, 16, i % 2 ? kGold : kGoldDark);
}

void GiftBox(VectorCanvas& c) {
  const Color red = Color::Bytes(228, 72, 72), redDark = Color::Bytes(170, 40, 50);
  c.FillRoundedRect({20, 4}, {236, 26}, 10, Color(0, 0, 0, 0.2f), 4);
  c.FillRoundedRect({28, 10}, {228, 196}, 14, redDark);
  c.FillRoundedRect({34, 16}, {222, 190}, 10, Paint::Vertical(16, redDark, 190, red));
  c.FillRect({110, 10}, {146, 196}, kGoldDark);
  c.FillRect({114, 10}, {142, 196}, kGold);
}

// The ribbon runs from x 110 to 146 as on the box, so the two line up when drawn at the same scale
// and centre.
void GiftLid(VectorCanvas& c) {
  const Color red = Color::Bytes(240, 90, 84), redDark = Color::Bytes(170, 40, 50);
  c.FillRoundedRect({8, 10}, {248, 70}, 14, redDark);
  c.FillRoundedRect({14, 16}, {242, 66}, 10, red);
  c.FillRect({110, 10}, {146, 70}, kGold);
  // The bow.
  c.FillEllipse({92, 96}, {38, 26}, kGoldDark);
  c.FillEllipse({164, 96}, {38, 26}, kGoldDark);
  c.FillEllipse({94, 98}, {30, 19}, kGold);
  c.FillEllipse({162, 98}, {30, 19}, kGold);
  c.FillCircle({128, 86}, 16, kGoldDark);
}

void MysteryCard(VectorCanvas& c) {
  const Color purple = Color::Bytes(120, 70, 190), light = Color::Bytes(176, 120, 236);
  c.FillRoundedRect({6, 2}, {122, 118}, 26, Color(0, 0, 0, 0.22f), 4);
  c.FillRoundedRect({6, 8}, {122, 124}, 26, Color::White());
  c.FillRoundedRect({14, 16}, {114, 116}, 20, Paint::Radial({64, 70}, 70, light, purple));
  const Color mark = Color::White();
  // The arc, two short strokes and a dot make a question mark; the strokes lead from the arc's
  // lower end back to the middle at x 64, above the dot.
  c.FillArc({64, 80}, 25, 13, -60, 190, mark);
  c.Line({72, 62}, {64, 52}, 12, mark);
  c.Line({64, 52}, {64, 46}, 12, mark);
  c.FillCircle({64, 30}, 8, mark);
}

}  // namespace

// The shut chest stands for the whole set: once it is registered, a further call returns at once.
void RegisterBonusSprites() {
  if (engine::Resources::GetSprite(bonus_sprites::kChestClosed)) return;
  Add(bonus_sprites::kChestClosed, 256, 210, ChestClosed);
  Add(bonus_sprites::kChestOpen, 256, 240, ChestOpen);
  Add(bonus_sprites::kGiftBox, 256, 200, GiftBox);
  Add(bonus_sprites::kGiftLid, 256, 124, GiftLid);
  Add(bonus_sprites::kMysteryCard, 128, 128, MysteryCard);
}

}  // namespace ember::content
