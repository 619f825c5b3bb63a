/*
 * Queues a drawing routine for each interface picture, then turns the queue into registered
 * sprites whose pixels are painted on demand. Register stores a name, size, border and closure,
 * and DrawQueued moves each entry into a sprite. RegisterUISprites does this in two batches:
 * shared pictures and portraits first, then aliases copied from registered sprites, then item
 * icons. Coordinates are pixels from the bottom left with y going up, and later shapes cover
 * earlier ones, so call order inside a closure is layer order. The closures run after the queuing
 * function has returned, so whatever they use must be captured by value or live on.
 */
#include "content/sprites/ui_sprites.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/catalogue/catalogue.h"
#include "content/customers/customer_looks.h"
#include "content/sprites/sprite_names.h"
#include "platform/engine/render/vector_canvas.h"
#include "platform/engine/resources.h"

namespace ember::content {

using engine::Color;
using engine::Paint;
using engine::Vector2;
using engine::VectorCanvas;

namespace {

// At namespace scope, so drawing lambdas with an empty capture list can use it.
const Color kOutline = Color::Bytes(60, 44, 36);
const Color kShadow = Color(0, 0, 0, 0.22f);

// Scales the channels towards black and keeps alpha. f is the share that remains: a byte value of
// 200 with f = 0.78 becomes 156.
Color Darker(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
// Moves each channel the fraction f of the way to full white and keeps alpha, so f = 0 changes
// nothing and f = 1 gives white. A byte value of 200 with f = 0.3 becomes 200 + 55 * 0.3 = 216.5.
// Note that f runs the other way from Darker, where 1 means unchanged.
Color Lighter(Color c, float f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// Register queues a picture; DrawQueued registers the queue, in the order
// queued, as sprites drawn on first use.
struct QueuedSprite {
  std::string name;
  int w, h;
  // Runs long after Register returns and possibly on the render thread, so it must not hold
  // references to locals.
  std::function<void(VectorCanvas&)> draw;
  // One width in pixels, used for all four sides. Shapes with rounded corners need it to reach at
  // least the end of the curve, or stretching distorts the corner.
  float border;
};

// A function-local static, built on first use. It holds entries just between Register and the next
// DrawQueued, and it has no lock, so queuing belongs on one thread.
std::vector<QueuedSprite>& Queue() {
  static std::vector<QueuedSprite> queue;
  return queue;
}

// Paints nothing and registers nothing yet: the name cannot be looked up until DrawQueued has run.
void Register(const std::string& name, int w, int h, std::function<void(VectorCanvas&)> draw,
              float border = 0) {
  Queue().push_back({name, w, h, std::move(draw), border});
}

// The queue so far, leaving it empty.
std::vector<QueuedSprite> TakeQueue() {
  // Swapping in an empty vector lets DrawQueued run twice. Otherwise the second run would meet the
  // first batch again, with closures that were already moved out.
  return std::exchange(Queue(), {});
}

// Each call paints on its own local canvas, so two pictures share no drawing state.
engine::Image Draw(int w, int h, const std::function<void(VectorCanvas&)>& draw) {
  VectorCanvas canvas(w, h);
  draw(canvas);
  return canvas.TakeImage();
}

// A sprite with the queued picture's name and borders, pixels still to come.
std::shared_ptr<engine::Sprite> NewSprite(const QueuedSprite& q) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = q.name;
  sprite->border = {q.border, q.border, q.border, q.border};
  return sprite;
}

// Registers the queue as sprites drawn on first use: a picture costs no time
// at start-up and no memory until a screen shows it (the window's render
// thread draws it then, off the game thread), and a run without a window
// never draws one.
void DrawQueued() {
  for (QueuedSprite& q : TakeQueue()) {
    auto sprite = NewSprite(q);
    // The size is set along with the callback, so it is known while there are still no pixels.
    sprite->drawWidth = q.w;
    sprite->drawHeight = q.h;
    // The size is copied and the closure moved in, because q belongs to the temporary queue and is
    // gone after the loop, long before this callback runs.
    sprite->draw = [w = q.w, h = q.h, draw = std::move(q.draw)] { return Draw(w, h, draw); };
    engine::Resources::RegisterSprite(sprite);
  }
}

// A rounded white button with a coloured, softly shaded face and a darker lip.
void Button(const std::string& name, Color fill) {
  // The border of 48 covers the whole corner: the outer shape starts at 4 and its radius is 40, so
  // the curve ends at 44 and stretching touches straight edges.
  Register(
      name, 128, 128,
      [fill](VectorCanvas& c) {
        // Sits 6 px lower than the white shape, so a strip of shadow shows along the bottom.
        c.FillRoundedRect({4, 2}, {124, 120}, 40, kShadow, 4);
        c.FillRoundedRect({4, 8}, {124, 126}, 40, Color::White());
        // The lip starts at y 14 and the face at y 20, which leaves 6 px of the darker colour
        // visible below the face.
        c.FillRoundedRect({12, 14}, {116, 118}, 33, Darker(fill, 0.78f));
        c.FillRoundedRect({12, 20}, {116, 118}, 33,
                          Paint::Vertical(20, fill, 118, Lighter(fill, 0.28f)));
        c.FillRoundedRect({24, 86}, {104, 108}, 11, Color(1, 1, 1, 0.28f));
      },
      48);
}

void Panel(const std::string& name, Color fill, Color edge) {
  // The fill is inset by 6 px and its radius is 6 smaller (36 and 30), so the rim keeps the same
  // width round the corners.
  Register(
      name, 128, 128,
      [fill, edge](VectorCanvas& c) {
        c.FillRoundedRect({4, 2}, {124, 122}, 36, kShadow, 5);
        c.FillRoundedRect({4, 6}, {124, 126}, 36, edge);
        c.FillRoundedRect({10, 12}, {118, 120}, 30, fill);
      },
      48);
}

// A store slot: a rounded card, with a question mark when it is still for sale.
void Slot(const std::string& name, Color fill, Color edge, bool question, Color mark) {
  // Captures by value, since the parameters are gone when the picture is drawn. The corner ends at
  // 4 + 26 = 30, inside the border of 40.
  Register(
      name, 128, 128,
      [=](VectorCanvas& c) {
        c.FillRoundedRect({4, 2}, {124, 120}, 26, kShadow, 4);
        c.FillRoundedRect({4, 6}, {124, 126}, 26, edge);
        c.FillRoundedRect({11, 13}, {117, 119}, 20, fill);
        // Without the question mark the card is finished here and the mark colour goes unused.
        if (!question) return;
        // The hook of the question mark: angles are degrees counter-clockwise from the right, so
        // it runs from lower right over the top to the left. Its thickness, 25 - 13 = 12, equals
        // the width of the two strokes that continue it down to the dot.
        c.FillArc({64, 80}, 25, 13, -60, 190, mark);
        c.Line({72, 62}, {64, 52}, 12, mark);
        c.Line({64, 52}, {64, 46}, 12, mark);
        c.FillCircle({64, 28}, 8, mark);
      },
      40);
}

// Sizes and offsets are fractions of r, so the coin scales as a whole. The dark disc lies 0.08 r
// lower and shows as the coin's thickness. With r = 42 and the centre at y 50, it reaches down to
// about 50 - 3.4 - 42 = 4.6, still on the 96 px canvas.
void DrawCoin(VectorCanvas& c, Vector2 centre, float r) {
  c.FillCircle(centre + Vector2(0, -r * 0.08f), r, Color::Bytes(196, 120, 16));
  c.FillCircle(centre, r,
               Paint::Radial(centre + Vector2(-r * 0.3f, r * 0.3f), r * 1.3f,
                             Color::Bytes(255, 236, 120), Color::Bytes(246, 176, 30)));
  c.FillRing(centre, r * 0.78f, r * 0.66f, Color::Bytes(222, 146, 20));
  c.FillStar(centre, 5, r * 0.42f, r * 0.19f, Color::Bytes(255, 246, 190));
}

// Paints each part in the edge colour first and then a slightly smaller one in the body colour,
// leaving an outline of 3 to 4 px. Both key pictures use it, so the coloured key and the empty
// slot have the same silhouette.
void DrawKey(VectorCanvas& c, Color body, Color edge) {
  c.FillRing({40, 84}, 30, 14, edge);
  c.FillRing({40, 84}, 26, 17, body);
  c.FillRoundedRect({60, 76}, {120, 92}, 6, edge);
  c.FillRoundedRect({63, 79}, {117, 89}, 4, body);
  // The teeth are in the edge colour alone and reach up to y 80, past the shaft's lower edge at
  // 76, so no gap opens between them.
  c.FillRoundedRect({94, 52}, {106, 80}, 3, edge);
  c.FillRoundedRect({110, 58}, {120, 80}, 3, edge);
}

// Layers skin, hair, eyes, mouth, cheeks and, for the VIP, a crown. Offsets are multiples of r
// from the centre, so the face can be drawn at another size without retuning. Hair style 3 is a
// band over the head, 1 adds side locks and 2 a bun; other values get the plain cap of hair.
void DrawFace(VectorCanvas& c, const CustomerLook& look, Vector2 centre, float r, bool vip) {
  c.FillCircle(centre, r, look.skin);
  // Hair.
  if (look.hairStyle == 3) {
    // Style 3 replaces the hair, so look.hair is not used here. The band takes the shirt's colour,
    // or gold for the VIP.
    c.FillRoundedRect(centre + Vector2(-r, r * 0.35f), centre + Vector2(r, r * 0.95f), r * 0.4f,
                      vip ? Color::Bytes(250, 200, 60) : look.shirt);
  } else {
    // The arc from 20 to 160 degrees covers the top of the head. Its outer radius is 2% larger
    // than the face, so no skin shows round the hair.
    c.FillArc(centre, r * 1.02f, r * 0.55f, 20, 160, look.hair);
    if (look.hairStyle == 1) {
      c.FillRoundedRect(centre + Vector2(-r * 1.05f, -r * 0.6f),
                        centre + Vector2(-r * 0.7f, r * 0.5f), r * 0.15f, look.hair);
      c.FillRoundedRect(centre + Vector2(r * 0.7f, -r * 0.6f),
                        centre + Vector2(r * 1.05f, r * 0.5f), r * 0.15f, look.hair);
    }
    if (look.hairStyle == 2) c.FillCircle(centre + Vector2(0, r * 1.1f), r * 0.35f, look.hair);
  }
  Color eye = Color::Bytes(40, 30, 30);
  // The dark lenses stand in for the eyes, so just one of the two branches draws them.
  if (look.glasses) {
    c.FillRoundedRect(centre + Vector2(-r * 0.62f, -r * 0.02f),
                      centre + Vector2(-r * 0.1f, r * 0.3f), r * 0.1f, eye);
    c.FillRoundedRect(centre + Vector2(r * 0.1f, -r * 0.02f), centre + Vector2(r * 0.62f, r * 0.3f),
                      r * 0.1f, eye);
    c.Line(centre + Vector2(-r * 0.1f, r * 0.2f), centre + Vector2(r * 0.1f, r * 0.2f), r * 0.06f,
           eye);
  } else {
    c.FillCircle(centre + Vector2(-r * 0.35f, r * 0.12f), r * 0.1f, eye);
    c.FillCircle(centre + Vector2(r * 0.35f, r * 0.12f), r * 0.1f, eye);
  }
  // The angles 200 to 340 pass through 270, the lowest point, which makes the mouth a smile.
  c.FillArc(centre + Vector2(0, -r * 0.2f), r * 0.36f, r * 0.26f, 200, 340,
            Color::Bytes(170, 60, 60));
  c.FillCircle(centre + Vector2(-r * 0.58f, -r * 0.2f), r * 0.13f, Color(1, 0.45f, 0.45f, 0.35f));
  c.FillCircle(centre + Vector2(r * 0.58f, -r * 0.2f), r * 0.13f, Color(1, 0.45f, 0.45f, 0.35f));
  if (vip) {
    // A small gold crown.
    std::vector<Vector2> crown = {
        centre + Vector2(-r * 0.5f, r * 0.95f), centre + Vector2(r * 0.5f, r * 0.95f),
        centre + Vector2(r * 0.6f, r * 1.45f),  centre + Vector2(r * 0.25f, r * 1.2f),
        centre + Vector2(0, r * 1.55f),         centre + Vector2(-r * 0.25f, r * 1.2f),
        centre + Vector2(-r * 0.6f, r * 1.45f)};
    // The crown's base is at 0.95 r, the same height as the top of the style 3 band, so it stands
    // on the band.
    c.FillPolygon(crown, Color::Bytes(255, 200, 40));
  }
}

void Portrait(const std::string& name, const CustomerLook& look, bool vip) {
  // Keeps its own copy of the look, so the caller's object need not outlive this call.
  Register(name, 128, 128, [look, vip](VectorCanvas& c) {
    c.FillCircle({64, 62}, 60, Color::White());
    c.FillCircle({64, 62}, 54, vip ? Color::Bytes(255, 150, 40) : Color::Bytes(255, 226, 190));
    // Painted before the face, so the chin, which reaches down to y 32, overlaps the shirt, whose
    // top is at y 38.
    c.FillEllipse({64, 14}, {40, 24}, look.shirt);
    // A radius of 30 leaves room for the crown: its middle tip is at 62 + 1.55 * 30 = 108.5, below
    // the coloured disc's top at 116.
    DrawFace(c, look, {64, 62}, 30, vip);
  });
}

// A slot of the VIP strip: a round face badge in a state colour.
void StripSlot(const std::string& name, Color ring, Color inner, bool check, bool vip) {
  // The state of a visit is told by the two colours and the optional check badge, while vip swaps
  // the head and shoulders for a star. Radii 44, 38 and 32 give a white rim and a coloured ring of
  // 6 px each.
  Register(name, 96, 96, [=](VectorCanvas& c) {
    c.FillCircle({48, 46}, 44, kShadow, 4);
    c.FillCircle({48, 48}, 44, Color::White());
    c.FillCircle({48, 48}, 38, ring);
    c.FillCircle({48, 48}, 32, inner);
    if (vip)
      c.FillStar({48, 48}, 5, 24, 11, Color::White());
    else {
      c.FillCircle({48, 56}, 11, Color(1, 1, 1, 0.9f));
      c.FillEllipse({48, 30}, {18, 10}, Color(1, 1, 1, 0.9f));
    }
    if (check) {
      // The badge is painted last, over the ring at the lower right. It reaches x 90 and y 6, so
      // it is not cut off by the canvas.
      c.FillCircle({74, 22}, 16, Color::White());
      c.FillCircle({74, 22}, 13, Color::Bytes(80, 190, 90));
      c.Check({74, 22}, 16, 4, Color::White());
    }
  });
}

void ItemIcon(const CatalogueItem& item, int family) {
  // Holds the item by reference, unlike Portrait, and reads its colours and shape when the icon is
  // drawn. The catalogue entry must therefore stay at the same address for as long as the sprite
  // may still be drawn.
  Register(ItemSpriteName(item.name), 128, 128, [&item, family](VectorCanvas& c) {
    Color body = item.body, accent = item.accent;
    switch (family) {
      case 0: {  // burner: the hand-held torch, canister low right, flame high left
        Color steel = Color::Bytes(150, 150, 160);
        // The body is a thick dark stroke with a narrower, slightly shifted one on top, which
        // leaves a shaded rim.
        c.Line({94, 22}, {68, 60}, 32, Darker(body, 0.75f));
        c.Line({92, 24}, {67, 61}, 26, body);
        c.FillCircle({95, 21}, 14, Darker(body, 0.85f));
        c.Line({84, 38}, {79, 45}, 30, accent);
        // Shape 1 adds a second accent band and shape 2 a small block beside the neck; other
        // shapes get neither.
        if (item.shape == 1) c.Line({74, 52}, {71, 56}, 28, accent);
        c.Line({67, 62}, {57, 76}, 22, accent);
        if (item.shape == 2) c.FillRoundedRect({66, 66}, {80, 80}, 3, Darker(accent, 0.8f));
        c.Line({57, 76}, {40, 98}, 8, steel);
        c.FillStar({32, 108}, 6, 18, 8, Color::Bytes(255, 140, 30), 0, 2);
        c.FillStar({33, 106}, 6, 10, 5, Color::Bytes(255, 230, 90));
        // This family alone marks mystery items, with a four-pointed sparkle.
        if (item.mystery) c.FillStar({104, 100}, 4, 14, 4, Color::Bytes(255, 240, 150));
        break;
      }
      case 1: {  // decoration: a vase, a lamp or a plant by shape
        // The remainder lets shape numbers past 2 reuse the three drawings: 4 % 3 = 1 gives the
        // lamp.
        int s = item.shape % 3;
        if (s == 0) {
          c.FillEllipse({64, 50}, {28, 34}, body);
          c.FillRoundedRect({54, 76}, {74, 96}, 4, Darker(body, 0.85f));
          c.FillCircle({56, 104}, 12, accent);
          c.FillCircle({72, 108}, 12, Lighter(accent, 0.3f));
        } else if (s == 1) {
          c.FillRoundedRect({58, 24}, {70, 80}, 4, Darker(body, 0.7f));
          c.FillEllipse({64, 24}, {26, 8}, Darker(body, 0.6f));
          const Vector2 shade[4] = {{34, 78}, {94, 78}, {80, 112}, {48, 112}};
          // The shade goes over the upper end of the pole, so the pole seems to enter it.
          c.FillPolygon(shade, body);
          c.FillEllipse({64, 80}, {30, 6}, accent);
        } else {
          c.FillRoundedRect({44, 20}, {84, 56}, 8, body);
          c.FillEllipse({50, 76}, {14, 26}, Color::Bytes(90, 170, 80));
          c.FillEllipse({78, 80}, {14, 28}, Color::Bytes(70, 150, 70));
          c.FillEllipse({64, 92}, {12, 30}, Color::Bytes(110, 190, 90));
        }
        break;
      }
      case 2: {  // nozzle: a spray head with a coloured grip
        c.FillRoundedRect({18, 52}, {70, 76}, 10, body);
        c.FillRoundedRect({66, 48}, {100, 80}, 8, Darker(body, 0.75f));
        c.FillEllipse({104, 64}, {8, 20}, accent);
        // Three rays that fan out: they start at y 56, 64 and 72 and end at 50, 64 and 78. The
        // float literals matter, because braces do not allow an int variable to narrow to float.
        for (int i = 0; i < 3; ++i)
          c.Line({110, 56.0f + i * 8}, {122, 50.0f + i * 14}, 3, Color::Bytes(110, 190, 255));
        break;
      }
      // Any family number without its own case ends up here, so a new family needs a case above or
      // it is drawn as a knife.
      default: {  // knife: blade and handle
        const Vector2 blade[4] = {{20, 60}, {84, 52}, {84, 80}, {28, 74}};
        c.FillPolygon(blade, Color::Bytes(214, 222, 230));
        c.Line({24, 62}, {84, 56}, 3, Color::Bytes(250, 252, 255));
        // The handle starts at x 82, 2 px before the blade ends, so the two join without a gap.
        c.FillRoundedRect({82, 54}, {120, 76}, 9, body);
        c.FillCircle({96, 65}, 3, accent);
        c.FillCircle({108, 65}, 3, accent);
        break;
      }
    }
  });
}

}  // namespace

void RegisterUISprites() {
  // The flag is set before anything is queued, so a repeated call cannot fill the queue with
  // duplicates. It is a plain bool and not a lock, so calls should come from one thread.
  static bool done = false;
  if (done) return;
  done = true;
  using namespace sprites;

  Button(kButtonWhite, Color::Bytes(248, 248, 248));
  Button(kButtonGreen, Color::Bytes(92, 200, 84));
  Button(kButtonOrange, Color::Bytes(255, 150, 40));
  Button(kButtonBlue, Color::Bytes(60, 160, 240));
  Button(kButtonPurple, Color::Bytes(170, 100, 240));
  Button(kButtonLocked, Color::Bytes(170, 170, 176));
  Panel(kPanel, Color::White(), Color::Bytes(236, 226, 214));
  Panel(kPanelCream, Color::Bytes(255, 246, 228), Color::Bytes(240, 170, 90));
  // Inset 4 plus radius 56 gives exactly the border of 60, leaving 128 - 120 = 8 px in the middle
  // to stretch.
  Register(
      kPanelDark, 128, 128,
      [](VectorCanvas& c) {
        c.FillRoundedRect({4, 4}, {124, 124}, 56, Color(0.1f, 0.08f, 0.08f, 0.45f));
      },
      60);
  // The folded tail spans x 0 to 40, all within the left border of 40, so it keeps its width when
  // the ribbon is stretched. The body is painted over it from x 16 on.
  Register(
      kRibbon, 256, 96,
      [](VectorCanvas& c) {
        const Vector2 left[3] = {{0, 20}, {40, 20}, {20, 50}};
        c.FillPolygon(left, Color::Bytes(200, 60, 50));
        c.FillRoundedRect({16, 24}, {240, 90}, 14, Color::Bytes(236, 84, 64));
        c.FillRoundedRect({24, 64}, {232, 82}, 8, Color(1, 1, 1, 0.2f));
      },
      40);
  // Clear fills the whole canvas, so there are no soft or transparent edges. Users tint it, as the
  // debug panel does for its black backdrop.
  Register(kWhite, 8, 8, [](VectorCanvas& c) { c.Clear(Color::White()); });
  // Owned slots pass false for the question mark, so their last colour has no effect.
  Slot(kSlotOwned, Color::White(), Color::Bytes(240, 170, 90), false, Color::White());
  Slot(kSlotMysteryOwned, Color::Bytes(236, 222, 255), Color::Bytes(150, 90, 220), false,
       Color::White());
  Slot(kSlotRandom, Color::Bytes(214, 222, 232), Color::Bytes(150, 162, 180), true,
       Color::Bytes(120, 132, 150));
  Slot(kSlotMysteryRandom, Color::Bytes(96, 60, 150), Color::Bytes(60, 34, 100), true,
       Color::Bytes(200, 170, 255));
  Slot(kSlotHighlight, Color::Bytes(255, 236, 120), Color::Bytes(255, 160, 30), true,
       Color::Bytes(230, 120, 20));
  Panel(kStoreBandTable, Color::Bytes(150, 210, 110), Color::Bytes(110, 170, 80));
  Panel(kStoreBandBurner, Color::Bytes(255, 130, 90), Color::Bytes(210, 90, 60));
  Panel(kStoreBandNozzle, Color::Bytes(120, 140, 240), Color::Bytes(80, 100, 200));
  Panel(kStoreBandKnife, Color::Bytes(170, 200, 90), Color::Bytes(120, 160, 60));
  Register(
      kStoreTab, 128, 96,
      [](VectorCanvas& c) {
        // The lower edge lies off the canvas at -30 and the radius is 30, so the bottom corners
        // end exactly at y 0. What remains has a rounded top and a straight base.
        c.FillRoundedRect({4, -30}, {124, 92}, 30, Color::Bytes(236, 226, 214));
        c.FillRoundedRect({10, -30}, {118, 86}, 26, Color::White());
      },
      34);

  // The border of 23 is inset 2 plus radius 21. In a height of 48 that leaves 2 px to stretch, so
  // the ends stay round.
  Register(
      kBarFrame, 96, 48,
      [](VectorCanvas& c) {
        c.FillRoundedRect({2, 2}, {94, 46}, 21, Color::White());
        c.FillRoundedRect({7, 7}, {89, 41}, 16, Color::Bytes(70, 56, 50));
      },
      23);
  Register(
      kBarFill, 64, 32,
      [](VectorCanvas& c) {
        c.FillRoundedRect(
            {0, 0}, {64, 32}, 15,
            Paint::Vertical(0, Color::Bytes(80, 190, 70), 32, Color::Bytes(160, 240, 110)));
        c.FillRoundedRect({8, 20}, {56, 27}, 3, Color(1, 1, 1, 0.35f));
      },
      15);
  // Has the green fill's size, radius and border, so a bar can swap one for the other without a
  // change of layout.
  Register(
      kBarFillOrange, 64, 32,
      [](VectorCanvas& c) {
        c.FillRoundedRect(
            {0, 0}, {64, 32}, 15,
            Paint::Vertical(0, Color::Bytes(255, 120, 20), 32, Color::Bytes(255, 200, 70)));
        c.FillRoundedRect({8, 20}, {56, 27}, 3, Color(1, 1, 1, 0.35f));
      },
      15);
  Register(kBarMarker, 16, 64, [](VectorCanvas& c) {
    c.FillRoundedRect({3, 0}, {13, 64}, 4, Color::White());
    c.FillRoundedRect({5, 2}, {11, 62}, 3, Color::Bytes(255, 90, 60));
  });

  Register(kStar, 128, 128, [](VectorCanvas& c) {
    // Centred 4 px lower than the layers above it, so it shows as a dark lower edge.
    c.FillStar({64, 60}, 5, 60, 27, Color::Bytes(200, 110, 10), 0, 2);
    c.FillStar({64, 64}, 5, 58, 26, Color::White());
    c.FillStar({64, 64}, 5, 50, 22,
               Paint::Vertical(20, Color::Bytes(255, 170, 20), 110, Color::Bytes(255, 236, 90)));
    c.FillEllipse({50, 82}, {10, 6}, Color(1, 1, 1, 0.5f));
  });
  // Uses the centre and radii of the filled star's white and coloured layers, so the two line up
  // when one replaces the other.
  Register(kStarEmpty, 128, 128, [](VectorCanvas& c) {
    c.FillStar({64, 64}, 5, 58, 26, Color::White());
    c.FillStar({64, 64}, 5, 50, 22, Color::Bytes(150, 150, 160));
  });
  Register(kCoin, 96, 96, [](VectorCanvas& c) { DrawCoin(c, {48, 50}, 42); });
  Register(kKey, 128, 128, [](VectorCanvas& c) {
    DrawKey(c, Color::Bytes(255, 206, 50), Color::Bytes(170, 104, 20));
  });
  Register(kKeyLock, 128, 128, [](VectorCanvas& c) {
    DrawKey(c, Color::Bytes(120, 110, 110), Color::Bytes(70, 64, 64));
  });
  Register(kLock, 96, 96, [](VectorCanvas& c) {
    // The shackle is a full ring, but the body painted next reaches y 60 and hides the lower half.
    c.FillRing({48, 58}, 24, 14, Color::Bytes(150, 150, 160));
    c.FillRoundedRect({18, 10}, {78, 60}, 10, Color::Bytes(250, 190, 50));
    c.FillCircle({48, 40}, 7, kOutline);
    c.FillRoundedRect({45, 22}, {51, 38}, 2, kOutline);
  });
  Register(kShine, 256, 256, [](VectorCanvas& c) {
    // Twelve rays at steps of 30 degrees, each 14 wide, leave gaps of 16. The last runs from 330
    // to 344, so it does not meet the first.
    for (int i = 0; i < 12; ++i) {
      float a0 = i * 30.0f, a1 = a0 + 14.0f;
      c.FillArc({128, 128}, 128, 0, a0, a1, Color(1, 0.95f, 0.7f, 0.45f), 3);
    }
    // The gradient reaches zero alpha at 70, the radius of the disc, so the glow has no visible
    // rim.
    c.FillCircle({128, 128}, 70,
                 Paint::Radial({128, 128}, 70, Color(1, 1, 0.85f, 0.8f), Color(1, 1, 0.8f, 0)));
  });
  Register(kConfetti, 32, 16, [](VectorCanvas& c) {
    c.FillRoundedRect({0, 0}, {32, 16}, 4, Color::White());
  });

  // Returns a drawing routine for the given colours. The result can be registered as it is or
  // called within another routine, as the VIP cloud does.
  auto cloud = [](Color fill, Color edge) {
    return [fill, edge](VectorCanvas& c) {
      const Vector2 tail[3] = {{44, 30}, {70, 34}, {36, 4}};
      c.FillPolygon(tail, edge);
      c.FillRoundedRect({6, 26}, {250, 122}, 46, edge);
      c.FillRoundedRect({12, 32}, {244, 116}, 40, fill);
      // The inner tail comes last, because it has to cover the body's edge where the tail joins.
      // Drawn earlier, a dark line would cut the tail off.
      const Vector2 tailIn[3] = {{48, 36}, {64, 38}, {42, 14}};
      c.FillPolygon(tailIn, fill);
    };
  };
  Register(kCloud, 256, 128, cloud(Color::White(), Color::Bytes(60, 44, 36)));
  // Copies the cloud lambda, because the local variable no longer exists at drawing time. The
  // stars are at y 74, the middle of the inner area from 32 to 116.
  Register(kCloudVip, 256, 128, [cloud](VectorCanvas& c) {
    cloud(Color::Bytes(255, 240, 200), Color::Bytes(255, 140, 20))(c);
    c.FillStar({128, 74}, 5, 30, 13, Color::Bytes(255, 170, 20));
    c.FillStar({76, 74}, 5, 18, 8, Color::Bytes(255, 200, 60));
    c.FillStar({180, 74}, 5, 18, 8, Color::Bytes(255, 200, 60));
  });
  Register(kEmotionGood, 96, 96, [](VectorCanvas& c) {
    c.FillHeart({48, 46}, 84, Color::White());
    c.FillHeart({48, 48}, 70,
                Paint::Vertical(10, Color::Bytes(235, 40, 80), 90, Color::Bytes(255, 110, 140)));
    c.FillEllipse({34, 60}, {8, 5}, Color(1, 1, 1, 0.6f));
  });
  Register(kEmotionBad, 96, 96, [](VectorCanvas& c) {
    c.FillCircle({48, 48}, 44, Color::White());
    c.FillCircle({48, 48}, 38, Color::Bytes(150, 90, 200));
    // The brows drop from y 60 at the outer ends to 54 near the nose, and the mouth's arc goes
    // over the top, which gives the angry look.
    c.Line({28, 60}, {42, 54}, 5, Color::White());
    c.Line({68, 60}, {54, 54}, 5, Color::White());
    c.FillArc({48, 26}, 16, 10, 20, 160, Color::White());
  });
  Register(kEmotionWow, 96, 96, [](VectorCanvas& c) {
    c.FillStar({48, 48}, 8, 46, 28, Color::White());
    c.FillStar({48, 48}, 8, 40, 24, Color::Bytes(255, 200, 40));
    c.FillCircle({38, 52}, 5, kOutline);
    c.FillCircle({58, 52}, 5, kOutline);
    c.FillArc({48, 42}, 14, 8, 200, 340, kOutline);
  });

  Register(kIconAd, 96, 96, [](VectorCanvas& c) {
    c.FillRoundedRect({8, 20}, {68, 76}, 10, Color::White());
    const Vector2 lens[4] = {{66, 40}, {90, 26}, {90, 70}, {66, 56}};
    c.FillPolygon(lens, Color::White());
    // The same purple as the fill of kButtonPurple, so on that button the triangle looks cut out.
    // The store and upgrade icons repeat the orange and blue button fills in the same way; a
    // changed button fill needs changing here too.
    c.Triangle({28, 34}, {28, 62}, {52, 48}, Color::Bytes(170, 100, 240));
  });
  Register(kIconStore, 96, 96, [](VectorCanvas& c) {
    c.FillRing({48, 64}, 22, 15, Color::White());
    c.FillRoundedRect({12, 8}, {84, 66}, 12, Color::White());
    c.FillRoundedRect({20, 16}, {76, 58}, 8, Color::Bytes(255, 150, 40));
    c.FillStar({48, 37}, 5, 14, 6, Color::White());
  });
  Register(kIconUpgrade, 96, 96, [](VectorCanvas& c) {
    const Vector2 roof[3] = {{6, 50}, {90, 50}, {48, 88}};
    c.FillPolygon(roof, Color::White());
    c.FillRoundedRect({16, 8}, {80, 54}, 6, Color::White());
    c.FillRoundedRect({22, 14}, {74, 48}, 4, Color::Bytes(60, 160, 240));
    // The direction is a vector and y goes up, so {0, 1} points upwards.
    c.Arrow({48, 32}, 28, {0, 1}, Color::White());
  });
  Register(kIconSettings, 96, 96, [](VectorCanvas& c) {
    // The disc of radius 34 fills the hollows between the star's points, so just the tips, 42 - 34
    // = 8 px, stick out as teeth.
    c.FillStar({48, 48}, 8, 42, 32, Color::White(), 0, 1);
    c.FillCircle({48, 48}, 34, Color::White());
    c.FillCircle({48, 48}, 14, Color::Bytes(120, 120, 130));
  });
  Register(kIconRetry, 96, 96, [](VectorCanvas& c) {
    // The arc leaves 60 degrees open at the upper right, and the triangle sits at its start as the
    // arrow head.
    c.FillArc({48, 48}, 36, 24, 60, 360, Color::White());
    c.Triangle({60, 90}, {86, 66}, {56, 58}, Color::White());
  });
  Register(kIconClose, 96, 96, [](VectorCanvas& c) {
    c.FillCircle({48, 48}, 44, Color::White());
    c.FillCircle({48, 48}, 38, Color::Bytes(236, 84, 64));
    c.Cross({48, 48}, 36, 9, Color::White());
  });
  Register(kIconCheck, 96, 96, [](VectorCanvas& c) { c.Check({48, 48}, 64, 12, Color::White()); });
  Register(kIconArrowRight, 96, 96, [](VectorCanvas& c) {
    c.Arrow({48, 48}, 64, {1, 0}, Color::White());
  });
  Register(kIconArrowLeft, 96, 96, [](VectorCanvas& c) {
    c.Arrow({48, 48}, 64, {-1, 0}, Color::White());
  });
  Register(kFinger, 128, 128, [](VectorCanvas& c) {
    Color skin = Color::Bytes(255, 226, 196);
    c.FillRoundedRect({36, 8}, {100, 70}, 24, kOutline);
    c.FillRoundedRect({40, 12}, {96, 66}, 20, skin);
    // The finger is painted after the palm, so the rounded end of its outline stays visible on the
    // palm.
    c.FillRoundedRect({48, 50}, {70, 124}, 11, kOutline);
    c.FillRoundedRect({52, 54}, {66, 120}, 7, skin);
    c.FillRing({59, 112}, 22, 18, Color(1, 1, 1, 0.8f));
  });
  Register(kSwitchOn, 128, 64, [](VectorCanvas& c) {
    c.FillRoundedRect({2, 2}, {126, 62}, 30, Color::Bytes(92, 200, 84));
    // The knob is 30 px right of the middle here and 30 px left of it in the off picture, on
    // tracks of equal size.
    c.FillCircle({94, 32}, 24, Color::White());
  });
  Register(kSwitchOff, 128, 64, [](VectorCanvas& c) {
    c.FillRoundedRect({2, 2}, {126, 62}, 30, Color::Bytes(170, 170, 176));
    c.FillCircle({34, 32}, 24, Color::White());
  });

  const Color green = Color::Bytes(92, 200, 84), blue = Color::Bytes(60, 160, 240);
  const Color orange = Color::Bytes(255, 140, 20), grey = Color::Bytes(180, 176, 176);
  StripSlot(kCustomerServed, green, Lighter(green, 0.3f), true, false);
  StripSlot(kCustomerCurrent, blue, Lighter(blue, 0.35f), false, false);
  StripSlot(kCustomerServedOrange, orange, Lighter(orange, 0.3f), true, false);
  StripSlot(kVipCurrentOrange, orange, Color::Bytes(255, 190, 60), false, true);
  StripSlot(kCustomerLocked, grey, Lighter(grey, 0.3f), false, false);
  StripSlot(kVipSlot, Color::Bytes(120, 100, 100), Color::Bytes(60, 50, 50), false, true);
  // Wide enough that the title fits between the two stars.
  Register(kVipBadge, 256, 96, [](VectorCanvas& c) {
    // The stars sit 36 px from either end with radius 19, which leaves x 55 to 201, or 146 px, for
    // the title.
    c.FillRoundedRect({4, 6}, {252, 92}, 40, Color::White());
    c.FillRoundedRect(
        {12, 14}, {244, 84}, 34,
        Paint::Vertical(14, Color::Bytes(255, 120, 10), 84, Color::Bytes(255, 200, 60)));
    c.FillStar({36, 49}, 5, 19, 9, Color::White());
    c.FillStar({220, 49}, 5, 19, 9, Color::White());
  });
  Register(
      kLevelBadge, 192, 72,
      [](VectorCanvas& c) {
        c.FillRoundedRect({2, 2}, {190, 70}, 32, Color(0.1f, 0.08f, 0.08f, 0.5f));
      },
      34);
  // Drawn at the level badge's own size, which it takes at its natural size.
  Register(kVipOrder, 380, 110, [](VectorCanvas& c) {
    c.FillRoundedRect({4, 4}, {376, 106}, 50, Color::White());
    c.FillRoundedRect(
        {12, 12}, {368, 98}, 43,
        Paint::Vertical(12, Color::Bytes(255, 120, 10), 98, Color::Bytes(255, 200, 60)));
    // The centres are x 130, 190 and 250, symmetrical about 380 / 2 = 190. The step of 60 is twice
    // the outer radius, so neighbours do not overlap.
    for (int i = 0; i < 3; ++i) c.FillStar({130.0f + i * 60, 55}, 5, 30, 13, Color::White());
  });

  const auto& looks = CustomerLooks();
  // Portrait names count from 1, so looks[0] becomes Portrait_Customer1. The number of portraits
  // follows the length of the list.
  for (size_t i = 0; i < looks.size(); ++i)
    Portrait(std::string(kPortraitPrefix) + std::to_string(i + 1), looks[i], false);
  Portrait(kPortraitVip, VipLook(), true);

  // Must run before the aliases below, since GetSprite finds registered sprites and not queued
  // ones.
  DrawQueued();

  // Short names some screens use for the same pictures.
  const std::pair<const char*, const char*> aliases[] = {{"EmotionGood", kEmotionGood},
                                                         {"EmotionBad", kEmotionBad},
                                                         {"Hand", kFinger},
                                                         {"RoundedButton", kButtonWhite},
                                                         {"Shine", kShine},
                                                         {"SpeechCloud", kCloud},
                                                         {"Star", kStar}};
  for (auto [alias, name] : aliases) {
    if (engine::SpritePtr original = engine::Resources::GetSprite(name)) {
      // A sprite carries its own name, so an alias needs a copy; renaming the original would
      // change that one too. The copy takes along the size, border and drawing callback. If the
      // lookup gives null, the alias is skipped.
      auto copy = std::make_shared<engine::Sprite>(*original);
      copy->name = alias;
      engine::Resources::RegisterSprite(copy);
    }
  }

  // The second argument must match the cases in ItemIcon: 0 burner, 1 decoration, 2 nozzle, 3
  // knife.
  for (const auto& item : Burners()) ItemIcon(item, 0);
  for (const auto& item : Decorations()) ItemIcon(item, 1);
  for (const auto& item : Nozzles()) ItemIcon(item, 2);
  for (const auto& item : KitchenKnifes()) ItemIcon(item, 3);
  // Registers the item icons alone, because the first call left the queue empty.
  DrawQueued();
}

}  // namespace ember::content
