/*
 * Plays house adverts without a network: an interstitial and a rewarded slot each go from Idle
 * through Loading and Ready to Showing and back to Idle. Load and Show act at once, but a load's
 * answer, the initialized event, the reward and the automatic close come from Poll, which sets the
 * clock both slots share. Between two polls that clock stands still, so Poll has to be called
 * regularly. Outcomes go to the callbacks in events_ and, when an advert ends, to the end
 * listeners first.
 */
#include "platform/services/house_ads.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace services {

// An unknown text leaves `out` untouched, so a default set by the caller survives. The match is
// exact, including case.
bool ParseAdOutcome(const std::string& text, AdOutcome& out) {
  if (text == "complete")
    out = AdOutcome::Complete;
  else if (text == "close_early")
    out = AdOutcome::CloseEarly;
  else if (text == "fail_display")
    out = AdOutcome::FailDisplay;
  else
    return false;
  return true;
}

HouseAds::HouseAds(HouseAdSettings settings) : settings_(settings), random_(settings.seed) {}

void HouseAds::Initialize() {
  initPending_ = true;
}

void HouseAds::CreateBanner(const std::string&, BannerPosition) {
  bannerCreated_ = true;
}

void HouseAds::Load(Slot& slot, const std::string& unit) {
  // Dropped without an event: the running load still answers, or the advert on screen stays. A
  // Ready slot is loaded anew and is not ready again until the answer comes.
  if (slot.state == State::Loading || slot.state == State::Showing) return;
  slot.unit = unit;
  slot.state = State::Loading;
  slot.readyAt = now_ + settings_.loadLatencySeconds;
}

void HouseAds::Show(Slot& slot, const std::string& unit) {
  slot.unit = unit;
  bool interstitial = slot.kind == AdKind::Interstitial;
  auto& failed = interstitial ? events_.interstitialDisplayFailed : events_.rewardedDisplayFailed;
  if (slot.state != State::Ready || settings_.outcome == AdOutcome::FailDisplay) {
    if (slot.state == State::Ready) slot.state = State::Idle;  // the advert is spent
    Ended(AdOutcome::FailDisplay);
    if (failed) failed(unit, kAdErrorDisplay);
    return;
  }
  slot.state = State::Showing;
  slot.shownAt = now_;
  slot.rewarded = false;
  auto& displayed = interstitial ? events_.interstitialDisplayed : events_.rewardedDisplayed;
  if (displayed) displayed(unit);
}

void HouseAds::Hide(Slot& slot) {
  // Idle comes before the callbacks, so a hidden handler can load the next advert straight away;
  // while Showing, Load would drop the request.
  slot.state = State::Idle;
  Ended(now_ - slot.shownAt >= settings_.countdownSeconds ? AdOutcome::Complete
                                                          : AdOutcome::CloseEarly);
  auto& hidden =
      slot.kind == AdKind::Interstitial ? events_.interstitialHidden : events_.rewardedHidden;
  if (hidden) hidden(slot.unit);
}

void HouseAds::Advance(Slot& slot) {
  bool interstitial = slot.kind == AdKind::Interstitial;
  if (slot.state == State::Loading && now_ >= slot.readyAt) {
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a fill rate of 1 fills each load and 0 fills none.
    if (draw(random_) < settings_.fillRate) {
      slot.state = State::Ready;
      auto& loaded = interstitial ? events_.interstitialLoaded : events_.rewardedLoaded;
      if (loaded) loaded(slot.unit);
    } else {
      slot.state = State::Idle;
      auto& failed = interstitial ? events_.interstitialLoadFailed : events_.rewardedLoadFailed;
      if (failed) failed(slot.unit, kAdErrorNoFill);
    }
    return;
  }
  if (slot.state != State::Showing) return;
  double played = now_ - slot.shownAt;
  // Half the countdown: with 5 seconds the advert closes at the first poll from 2.5 seconds on,
  // before the reward below is reached.
  if (settings_.outcome == AdOutcome::CloseEarly && settings_.autoClose &&
      played >= settings_.countdownSeconds / 2) {
    Hide(slot);
    return;
  }
  if (played < settings_.countdownSeconds) return;
  if (!interstitial && !slot.rewarded) {
    // Without auto-close the advert stays up and later polls come here again; the flag keeps the
    // reward to one payment per showing.
    slot.rewarded = true;
    if (events_.rewardedReceived) events_.rewardedReceived(slot.unit, "coins", 1);
  }
  if (settings_.autoClose) Hide(slot);
}

void HouseAds::Poll(double realSeconds) {
  now_ = realSeconds;
  if (initPending_) {
    initPending_ = false;
    if (events_.initialized) events_.initialized();
  }
  Advance(interstitial_);
  Advance(rewarded_);
}

bool HouseAds::showing() const {
  return interstitial_.state == State::Showing || rewarded_.state == State::Showing;
}

AdKind HouseAds::showingKind() const {
  // Interstitial is also the answer when nothing is on screen, so ask showing() first.
  return rewarded_.state == State::Showing ? AdKind::Rewarded : AdKind::Interstitial;
}

double HouseAds::secondsLeft() const {
  const Slot& slot = rewarded_.state == State::Showing ? rewarded_ : interstitial_;
  if (slot.state != State::Showing) return 0;
  return std::max(0.0, settings_.countdownSeconds - (now_ - slot.shownAt));
}

bool HouseAds::rewardEarned() const {
  return rewarded_.state == State::Showing && rewarded_.rewarded;
}

void HouseAds::CloseShowing() {
  for (Slot* slot : {&interstitial_, &rewarded_})
    if (slot->state == State::Showing) Hide(*slot);
}

}  // namespace services
