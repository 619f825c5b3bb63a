// The simulator's pictures, drawn with PLplot into PNGs (the cairo driver
// draws without a display): coin balance, stars, catalogue owned and the
// funnel of levels reached, one curve a profile; with a variant, default and
// variant side by side on the same scales.
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "simulate/simulate.h"

namespace simulate {
namespace {

// A value per game and level played, one series per (tuning, profile).
using Samples = std::map<int, std::vector<double>>;  // played -> the games' values
using Series = std::map<std::pair<std::string, std::string>, Samples>;

// Turns the rows of a run into four PNG charts in one folder. DrawPictures groups the rows by
// tuning and profile, collects the games' values for each number of levels played, and passes the
// pictures to Draw one after another. Draw lets Summarise reduce each set of values to a middle, a
// low and a high point, finds scales that fit all the panels, and then draws. PLplot keeps its
// state globally, so the device, file name, size and colours are set before plinit, and plend
// closes the file.
struct Colour {
  int r, g, b;
};
// Six colours fill pens 1 to 6 and, translucent, 8 to 13. A seventh would take pen 14, which holds
// the grey of the grid.
constexpr Colour kColours[] = {{31, 119, 180},  {214, 39, 40},  {44, 160, 44},
                               {148, 103, 189}, {255, 127, 14}, {23, 190, 207}};

// The value at quantile q, without interpolation. Ten values at 0.9 give index floor(8.1) = 8, the
// ninth smallest; four values at 0.5 give index 1, the lower of the middle two. The vector is
// taken by value so that sorting leaves the caller's order alone, and an empty one gives 0.
double At(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<size_t>(std::floor(q * (v.size() - 1)))];
}

struct Curve {
  std::vector<PLFLT> x, mid, low, high;
};

Curve Summarise(const Samples& s, bool mean) {
  Curve c;
  // The map is ordered by levels played, so x rises from point to point, as the line and the band
  // need.
  for (const auto& [played, values] : s) {
    c.x.push_back(played);
    double m = 0;
    for (double v : values) m += v;
    // The division needs at least one value; DrawPictures creates an entry only while adding a
    // value to it.
    c.mid.push_back(mean ? m / values.size() : At(values, 0.5));
    c.low.push_back(At(values, 0.1));
    c.high.push_back(At(values, 0.9));
  }
  return c;
}

struct Picture {
  std::string file, title, yLabel;
  Series series;
  bool band = false;         // draw the 10-90 % band around the median
  bool mean = false;         // the curve is the mean, not the median
  bool legendBelow = false;  // the names bottom right, where the curves leave room
};

void Draw(const Picture& p, const std::vector<std::string>& tunings,
          const std::vector<std::string>& profiles) {
  // Starting from these values keeps zero on the y axis and the top at 1 or more; yMin drops below
  // zero only when a curve or band does.
  double xMax = 1, yMax = 1, yMin = 0;
  std::vector<std::pair<std::pair<std::string, std::string>, Curve>> curves;
  for (const auto& [key, samples] : p.series) {
    Curve c = Summarise(samples, p.mean);
    for (size_t i = 0; i < c.x.size(); ++i) {
      xMax = std::max<double>(xMax, c.x[i]);
      // With a band, its edges set the scale, since they reach beyond the median and would
      // otherwise be cut off.
      yMax = std::max<double>(yMax, p.band ? c.high[i] : c.mid[i]);
      yMin = std::min<double>(yMin, p.band ? c.low[i] : c.mid[i]);
    }
    curves.emplace_back(key, std::move(c));
  }
  // Leaves room above the highest point: a maximum of 100 gives an axis up to 105.
  yMax *= 1.05;
  plsdev("pngcairo");
  plsfnam(p.file.c_str());
  plsetopt("geometry", tunings.size() > 1 ? "1400x600" : "900x600");
  plscolbg(255, 255, 255);
  plscol0(15, 0, 0, 0);
  plscol0(14, 215, 215, 215);
  for (size_t i = 0; i < std::size(kColours); ++i)
    plscol0a(static_cast<PLINT>(1 + i), kColours[i].r, kColours[i].g, kColours[i].b, 1.0);
  for (size_t i = 0; i < std::size(kColours); ++i)
    plscol0a(static_cast<PLINT>(8 + i), kColours[i].r, kColours[i].g, kColours[i].b, 0.18);
  // One panel per tuning, side by side; pladv(0) below moves on to the next.
  plssub(static_cast<PLINT>(tunings.size()), 1);
  plinit();
  for (const std::string& tuning : tunings) {
    pladv(0);
    plvpor(tunings.size() > 1 ? 0.14 : 0.1, 0.95, 0.12, 0.88);
    plwind(1, xMax, yMin, yMax);
    plschr(0, 0.9);
    // The grid is drawn first, so that the frame, bands and curves lie over it.
    plcol0(14);
    plbox("g", 0, 0, "g", 0, 0);
    plcol0(15);
    plbox("bcnst", 0, 0, "bcnstv", 0, 0);
    std::string title = p.title + (tunings.size() > 1 ? " (" + tuning + ")" : "");
    pllab("levels played", p.yLabel.c_str(), title.c_str());
    for (size_t k = 0; k < profiles.size(); ++k) {
      auto it = std::find_if(curves.begin(), curves.end(), [&](const auto& c) {
        return c.first == std::make_pair(tuning, profiles[k]);
      });
      // A profile without rows under this tuning is passed over, but k still counts it, so a
      // profile has the same colour in both panels. A seventh profile starts again with the first
      // colour.
      if (it == curves.end() || it->second.x.empty()) continue;
      const Curve& c = it->second;
      PLINT colour = static_cast<PLINT>(1 + k % std::size(kColours));
      if (p.band) {
        // The band is one closed outline: along the high edge from left to right, then back along
        // the low edge. For x = 1, 2, 3 the polygon's x values are 1, 2, 3, 3, 2, 1.
        std::vector<PLFLT> bx(c.x), by(c.high);
        bx.insert(bx.end(), c.x.rbegin(), c.x.rend());
        by.insert(by.end(), c.low.rbegin(), c.low.rend());
        // Seven pens up is the translucent twin of the curve's colour: pen 1 goes with 8, pen 6
        // with 13.
        plcol0(colour + 7);
        plfill(static_cast<PLINT>(bx.size()), bx.data(), by.data());
      }
      plcol0(colour);
      plwidth(2);
      plline(static_cast<PLINT>(c.x.size()), c.x.data(), c.mid.data());
      // Back to the thin pen, or the next panel's grid and frame would come out thick.
      plwidth(1);
      // The legend: the profile's name in its colour.
      if (p.legendBelow)
        plmtex("b", -1.2 - 1.3 * (profiles.size() - 1 - k), 0.97, 1, profiles[k].c_str());
      else
        plmtex("t", -1.5 - 1.3 * k, 0.03, 0, profiles[k].c_str());
    }
  }
  plend();
}

}  // namespace

bool DrawPictures(const Results& r, const std::string& dir, std::string& error) {
  if (r.rows.empty()) {
    error = "no levels were played: no pictures";
    return false;
  }
  // Names are kept in the order in which the rows first show them, and that order decides the
  // panels, the colours and the legend.
  std::vector<std::string> tunings, profiles;
  for (const Row& x : r.rows) {
    if (std::find(tunings.begin(), tunings.end(), x.tuning) == tunings.end())
      tunings.push_back(x.tuning);
    if (std::find(profiles.begin(), profiles.end(), x.profile) == profiles.end())
      profiles.push_back(x.profile);
  }
  size_t catalogue = 0;
  for (const auto& family : r.catalogue) catalogue += family.size();
  namespace fs = std::filesystem;
  Picture coins{(fs::path(dir) / "coins.png").string(),
                "Coin balance after each level",
                "coins (median, 10-90 % band)",
                {},
                true,
                false,
                false};
  Picture stars{(fs::path(dir) / "stars.png").string(),
                "Stars per level",
                "stars (mean)",
                {},
                false,
                true,
                true};
  Picture owned{(fs::path(dir) / "catalogue.png").string(),
                "Share of the store catalogue owned",
                "% of items (median, 10-90 % band)",
                {},
                true,
                false,
                true};
  // Neither band nor mean: each point holds a single percentage, so its median is that value.
  Picture funnel{(fs::path(dir) / "funnel.png").string(),
                 "Levels reached",
                 "% of games still playing",
                 {},
                 false,
                 false,
                 true};
  // For each tuning and profile, the highest level count each seed reached; the seed identifies a
  // game within its group.
  std::map<std::pair<std::string, std::string>, std::map<int, int>> lastPlayed;
  for (const Row& x : r.rows) {
    auto key = std::make_pair(x.tuning, x.profile);
    coins.series[key][x.played].push_back(x.coinsAfter);
    stars.series[key][x.played].push_back(x.stars);
    int have = x.owned[0] + x.owned[1] + x.owned[2] + x.owned[3];
    // Without a catalogue there is nothing to divide by, and the picture is drawn without curves.
    // Owning 30 of 120 items gives 25.
    if (catalogue) owned.series[key][x.played].push_back(100.0 * have / catalogue);
    int& last = lastPlayed[key][x.seed];
    last = std::max(last, x.played);
  }
  for (const auto& [key, games] : lastPlayed) {
    int most = 0;
    for (const auto& [seed, last] : games) most = std::max(most, last);
    // Games that ended after 3, 5, 5 and 10 levels give 100 % up to n = 3, 75 % at 4 and 5, and 25
    // % from 6 to 10. The share is of the games that have at least one row.
    for (int n = 1; n <= most; ++n) {
      double still = 0;
      for (const auto& [seed, last] : games) still += last >= n ? 1 : 0;
      funnel.series[key][n].push_back(100.0 * still / games.size());
    }
  }
  for (const Picture* p : {&coins, &stars, &owned, &funnel}) Draw(*p, tunings, profiles);
  return true;
}

}  // namespace simulate
