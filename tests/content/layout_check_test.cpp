// Every screen and panel a player sees, on every phone shape: the bot plays the
// runs that `make screenshots` draws (docs/screenshot_runs.txt), headless, with
// the screen of that shape,
// and at each moment every visible widget is checked against the screen, the
// other widgets and its own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../autoplay/grill_game_fixture.h"
#include "autoplay/moment_shots.h"
#include "platform/engine/render/font.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/ui_layout.h"
#include "services/localize/localize.h"

namespace {

using engine::ui::Rect;

// One thing a player reads or presses.
struct Widget {
  engine::GameObject* go;
  Rect rect;  // on the screen, pixels
  const engine::ui::Text* text;
  bool button;
  const engine::GameObject* under = nullptr;  // a picture drawn over part of its text
};

std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::GameObject* p = go->parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

bool IsAncestor(const engine::GameObject* a, const engine::GameObject* b) {
  for (const engine::GameObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

Rect Bounds(const std::array<engine::Vector2, 4>& c) {
  engine::Vector2 lo = c[0], hi = c[0];
  for (const auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return Rect::MinMax(lo, hi);
}

float Overlap(float a0, float a1, float b0, float b1) {
  return std::min(a1, b1) - std::max(a0, b0);
}

bool Contains(const Rect& outer, const Rect& inner) {
  constexpr float e = 1;
  return inner.xMin() >= outer.xMin() - e && inner.yMin() >= outer.yMin() - e &&
         inner.xMax() <= outer.xMax() + e && inner.yMax() <= outer.yMax() + e;
}

// The text as the renderer lays it out in its box (canvas units): the size
// it takes, and the rectangle its glyphs cover, from the box's lower left.
struct Ink {
  engine::Vector2 used{0, 0};
  Rect glyphs;
};

Ink TextInk(const engine::ui::Text& text, engine::Vector2 box) {
  auto font = engine::Font::Default(text.fontStyle == engine::ui::FontStyle::Bold ||
                                    text.fontStyle == engine::ui::FontStyle::BoldAndItalic);
  if (!font) return {};
  engine::TextLayoutSettings s;
  s.fontSize = static_cast<float>(text.fontSize);
  s.rectSize = box;
  engine::Vector2 pivot = engine::ui::Text::AlignmentPivot(text.alignment);
  s.hAlign = pivot.x < 0.25f   ? engine::TextHAlign::Left
             : pivot.x > 0.75f ? engine::TextHAlign::Right
                               : engine::TextHAlign::Center;
  s.vAlign = pivot.y < 0.25f   ? engine::TextVAlign::Bottom
             : pivot.y > 0.75f ? engine::TextVAlign::Top
                               : engine::TextVAlign::Middle;
  s.wrap = text.horizontalOverflow == engine::ui::HorizontalWrapMode::Wrap;
  s.lineSpacing = text.lineSpacing;
  s.bestFit = text.resizeTextForBestFit;
  s.minSize = static_cast<float>(text.resizeTextMinSize);
  s.maxSize = static_cast<float>(text.resizeTextMaxSize);
  engine::TextLayout layout = engine::LayoutText(*font, text.shown(), s);
  Ink ink;
  if (layout.glyphs.empty()) return ink;
  engine::Vector2 lo = layout.glyphs[0].p0, hi = layout.glyphs[0].p1;
  for (const auto& g : layout.glyphs) lo = glm::min(lo, g.p0), hi = glm::max(hi, g.p1);
  ink.glyphs = Rect::MinMax(lo, hi);
  // A word longer than the box runs past it even when the layout says it fits.
  ink.used = {std::max(layout.size.x, hi.x - std::min(0.0f, lo.x)), layout.size.y};
  return ink;
}

bool IsButton(const engine::GameObject* go) {
  return go->GetComponent<engine::ui::Button>() || go->GetComponent<engine::ui::Toggle>();
}

// Pop-ups that fly over the screen for a moment (coins, reactions) hide nothing for long.
bool Transient(const engine::GameObject* go) {
  for (const engine::GameObject* p = go; p; p = p->parent())
    if (p->name() == "CoinEffects" || p->name() == "EffectLayer") return true;
  return false;
}

// Where a label's glyphs are on the screen, from its box's screen rectangle.
Rect InkOnScreen(const engine::ui::Text& text, const Rect& onScreen) {
  auto* rt = text.gameObject()->GetComponent<engine::ui::RectTransform>();
  engine::Vector2 box = rt ? rt->rect().size() : engine::Vector2(0);
  if (box.x <= 0 || box.y <= 0) return onScreen;
  Rect g = TextInk(text, box).glyphs;
  float sx = onScreen.width / box.x, sy = onScreen.height / box.y;
  return {onScreen.x + g.x * sx, onScreen.y + g.y * sy, g.width * sx, g.height * sy};
}

// The widgets a player sees now: buttons and labels with text, drawn, not
// faded out and not covered whole by something drawn over them.
std::vector<Widget> VisibleWidgets(engine::World& world) {
  engine::ui::Layout::Refresh();
  struct Drawn {
    const engine::ui::Graphic* graphic;
    Rect rect;
  };
  std::vector<Drawn> drawn;
  for (const auto& group : world.GetSystem<engine::ui::CanvasSystem>().DrawList(world)) {
    if (!group.canvas ||
        group.canvas->rootCanvas()->renderMode == engine::ui::RenderMode::WorldSpace)
      continue;
    // A clear button still takes the finger, so it counts as drawn.
    for (const engine::ui::Graphic* g : group.graphics)
      if (g->DrawColor().a > 0.05f || (g->raycastTarget && IsButton(g->gameObject())))
        drawn.push_back({g, Bounds(g->ScreenCorners(false))});
  }
  std::vector<Widget> widgets;
  std::set<const engine::GameObject*> seen;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const engine::ui::Graphic* g = drawn[i].graphic;
    engine::GameObject* go = g->gameObject();
    auto* text = dynamic_cast<const engine::ui::Text*>(g);
    bool button = IsButton(go);
    if (text && text->shown().empty()) continue;
    if (!text && !button) continue;
    if (!seen.insert(go).second) continue;
    Rect r = drawn[i].rect;
    if (text) r = InkOnScreen(*text, r);
    if (r.width < 1 || r.height < 1) continue;
    bool covered = false;
    const engine::GameObject* under = nullptr;
    for (size_t j = i + 1; j < drawn.size() && !covered; ++j) {
      const engine::ui::Graphic* over = drawn[j].graphic;
      if (dynamic_cast<const engine::ui::Text*>(over) || IsAncestor(go, over->gameObject()) ||
          over->DrawColor().a < 0.5f || Transient(over->gameObject()))
        continue;
      const Rect& o = drawn[j].rect;
      covered = Contains(o, r);
      if (text && !under && !IsAncestor(over->gameObject(), go) &&
          Overlap(r.xMin(), r.xMax(), o.xMin(), o.xMax()) > 2 &&
          Overlap(r.yMin(), r.yMax(), o.yMin(), o.yMax()) > 2)
        under = over->gameObject();
    }
    if (!covered) widgets.push_back({go, r, text, button, under});
  }
  return widgets;
}

// One line per offending widget: what is wrong with it on this screen.
std::vector<std::string> LayoutProblems(engine::World& world, float pixelsPerPoint) {
  const auto w = static_cast<float>(world.screen().width);
  const auto h = static_cast<float>(world.screen().height);
  std::vector<Widget> widgets = VisibleWidgets(world);
  std::vector<std::string> problems;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Widget& a = widgets[i];
    std::ostringstream out;
    const Rect& r = a.rect;
    float outside = std::max({-r.xMin(), -r.yMin(), r.xMax() - w, r.yMax() - h});
    if (outside > 1) out << "; off the screen by " << std::lround(outside) << " px";
    // Against the widgets drawn under it (each pair is told once, by the upper one).
    for (size_t j = 0; j < i; ++j) {
      const Widget& b = widgets[j];
      if (IsAncestor(a.go, b.go) || IsAncestor(b.go, a.go)) continue;
      // Copies of one text stacked for a shadow or an outline are one caption.
      if (a.text && b.text && a.text->shown() == b.text->shown()) continue;
      float ox = Overlap(r.xMin(), r.xMax(), b.rect.xMin(), b.rect.xMax());
      float oy = Overlap(r.yMin(), r.yMax(), b.rect.yMin(), b.rect.yMax());
      if (ox > 2 && oy > 2) out << "; over " << PathOf(b.go);
    }
    if (a.under) out << "; partly under " << PathOf(a.under);
    if (a.text) {
      auto* rt = a.go->GetComponent<engine::ui::RectTransform>();
      engine::Vector2 box = rt ? rt->rect().size() : engine::Vector2(0);
      engine::Vector2 used = TextInk(*a.text, box).used;
      if (used.x > box.x + 2 || used.y > box.y + 2)
        out << "; text \"" << a.text->shown() << "\" needs " << std::lround(used.x) << "x"
            << std::lround(used.y) << " in a box of " << std::lround(box.x) << "x"
            << std::lround(box.y);
    }
    if (a.button && r.height < 44 * pixelsPerPoint - 0.5f)
      out << "; " << std::lround(r.height / pixelsPerPoint) << " points tall (44 at least)";
    if (!out.str().empty()) problems.push_back(PathOf(a.go) + out.str());
  }
  return problems;
}

// The game booted as `make screenshots` runs it, on a screen of that size;
// `dir` may hold what an earlier start on it left.
struct ShapedGame {
  TempDir dir;  // declared first: removed after the world has closed its files
  engine::World world;
  autoplay::AutoplayBot bot;
  ShapedGame(TempDir data, autoplay::BotOptions options, const content::BootOptions& boot,
             const std::string& language, int width, int height, bool botPlays = true)
      : dir(std::move(data)), bot(world, options) {
    engine::Debug::SetConsoleEnabled(false);
    world.SetDataDir(dir);
    world.random().InitState(1);
    world.screen().width = width;
    world.screen().height = height;
    // After the world is made: a new world asks the system for its language.
    namespace Util = ember::Emberhall::Util;
    if (!language.empty()) {
      Util::SystemLanguage chosen = Util::LanguageFromCode(language);
      EXPECT_NE(chosen, Util::SystemLanguage::Unknown) << language;
      if (chosen != Util::SystemLanguage::Unknown) Util::LocalizeSetting::SetLanguage(chosen);
    }
    content::BootGame(world, boot);
    if (botPlays) world.SetInputDriver(&bot);
  }
  ~ShapedGame() {
    world.SetInputDriver(nullptr);
    engine::Debug::SetConsoleEnabled(true);
    ember::Emberhall::Util::LocalizeSetting::Reset();
  }
};

// A phone shape and the game's screen on it: a landscape window is
// pillarboxed to the widest portrait view the game keeps.
struct Shape {
  const char* name;
  int width, height;  // the screen the game draws on
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

constexpr Shape kShapes[] = {
    {"540x960", 540, 960},   {"540x1170", 540, 1170}, {"540x1200", 540, 1200},
    {"768x1024", 768, 1024}, {"360x640", 360, 640},   {"1280x720", 540, 720},
};

// A window pixel is a point on the desktop: the 44-point rule binds on the small phone.
constexpr float kPixelsPerPoint = 1;

// A run of `make screenshots`, read from the list the Makefile reads.
struct ShotRun {
  std::string name;
  int levels = 1;
  int starts = 1;  // 2: a first start fetches the remote configuration
  std::vector<std::string> moments;
  std::string remoteConfig;  // a file, from the source tree's top, or none
  std::string language;      // a language code, or the system's
  bool spend = false;
  bool watchAds = false;
  bool debugPanel = false;
};

std::vector<ShotRun> ReadRuns(std::vector<std::string>& errors) {
  const std::filesystem::path top = EMBER_SOURCE_DIR;
  std::ifstream in(top / "docs/screenshot_runs.txt");
  if (!in) errors.push_back("docs/screenshot_runs.txt cannot be read");
  std::vector<ShotRun> runs;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    ShotRun run;
    std::string moments;
    if (line.starts_with("#") || !(words >> run.name)) continue;
    if (!(words >> run.levels >> run.starts >> moments)) {
      errors.push_back("a run that does not read: " + line);
      continue;
    }
    std::istringstream list(moments);
    for (std::string m; std::getline(list, m, ',');) run.moments.push_back(m);
    for (std::string option; words >> option;) {
      if (option == "--spend")
        run.spend = true;
      else if (option == "--watch-ads")
        run.watchAds = true;
      else if (option == "--debug")
        run.debugPanel = true;
      else if (option == "--remote-config" && words >> run.remoteConfig)
        run.remoteConfig = (top / run.remoteConfig).string();
      else if (option == "--language" && words >> run.language)
        continue;
      else
        errors.push_back("run " + run.name + ": the layout check cannot play " + option);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

const std::vector<ShotRun>& Runs() {
  static std::vector<std::string> errors;
  static const std::vector<ShotRun> runs = ReadRuns(errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  return runs;
}

class LayoutCheck : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutCheck, EveryScreenFitsTheShape) {
  const Shape shape = GetParam();
  for (const ShotRun& run : Runs()) {
    SCOPED_TRACE(run.name);
    autoplay::BotOptions options = GrillGame::Endless();
    options.levels = run.levels;
    options.spend = run.spend;
    options.watchVipAdvert = options.watchResultAdvert = run.watchAds;
    content::BootOptions boot;
    boot.debugPanel = run.debugPanel;
    boot.remoteConfigSource = run.remoteConfig;
    TempDir data("ember-grill-layout");
    if (run.starts == 2) {
      ShapedGame fetch(data, options, boot, run.language, shape.width, shape.height, false);
      // As the headless game runs: each frame waits for the fetch's worker.
      for (int frame = 0; frame < 300; ++frame) {
        fetch.world.WaitForPendingWork();
        fetch.world.StepFixed();
      }
    }
    ShapedGame game(data, options, boot, run.language, shape.width, shape.height);
    autoplay::MomentShots moments("", run.moments);
    std::map<std::string, std::vector<std::string>> problems;
    std::set<std::string> reached;
    game.world.RunUntil(
        [&] {
          game.world.WaitForPendingWork();
          std::string path = moments.Check(game.world);
          if (!path.empty()) {
            std::string moment = std::filesystem::path(path).stem().string();
            reached.insert(moment);
            problems[moment] = LayoutProblems(game.world, kPixelsPerPoint);
          }
          return reached.size() == run.moments.size() || game.bot.done();
        },
        99 * 240 * run.levels);
    for (const std::string& moment : run.moments) {
      EXPECT_TRUE(reached.count(moment)) << shape.name << " " << moment << ": never reached";
      for (const std::string& p : problems[moment])
        ADD_FAILURE() << shape.name << " " << moment << ": " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheck, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n = info.param.name;
  std::replace(n.begin(), n.end(), 'x', '_');
  return "s" + n;
});

}  // namespace
