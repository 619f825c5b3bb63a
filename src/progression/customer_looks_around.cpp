/*
 * Starts the look-around coroutine at the start and again one second after the store closes. Store
 * listeners report opening and closing, while Update polls for the upgrade view; either one stops
 * the coroutines if isLooking is set. OnDestroy removes the listeners by the ids that Start kept.
 */
#include "progression/customer_looks_around.h"

#include "platform/engine/anim/animator.h"
#include "progression/start_screen.h"
#include "progression/store.h"

namespace ember {

namespace {
bool UpgradeOpen() {
  return StartScene::UpgradeInteriorOpened && StartScene::UpgradeInteriorOpened();
}
bool StoreOpen() {
  return Store::instance && Store::instance->isOpenStore;
}
}  // namespace

void looksAround::Awake() {
  instance = this;
}

void looksAround::Start() {
  startLooksAround();
  engine::Ref<looksAround> self(this);
  openListener_ = Store::AddOpenStoreListener([self] {
    if (self) self->OnStoreOpened();
  });
  closeListener_ = Store::AddCloseStoreListener([self] {
    if (self) self->OnStoreClosed();
  });
}

void looksAround::OnDestroy() {
  Store::RemoveStoreListener(openListener_);
  Store::RemoveStoreListener(closeListener_);
}

void looksAround::startLooksAround() {
  StartCoroutine(handleLooksAround());
}

engine::Task looksAround::handleLooksAround() {
  co_return;
}

void looksAround::OnStoreOpened() {
  isOpenedStore = true;
  if (!isLooking) return;
  StopAllCoroutines();
  isLooking = false;
}

void looksAround::OnStoreClosed() {
  isOpenedStore = false;
  gameObject()->SetActive(true);
  StartCoroutine(ResumeAfterStore());
}

engine::Task looksAround::ResumeAfterStore() {
  co_await engine::Seconds(1);
  // The store or the upgrade view may have opened during the second of waiting, so both are asked
  // again here.
  if (StoreOpen() || UpgradeOpen()) co_return;
  // Switched off so that the animator no longer drives the camera when looking around resumes.
  if (animMainCamera) animMainCamera->SetEnabled(false);
  startLooksAround();
}

void looksAround::Update() {
  if (!isLooking || !UpgradeOpen()) return;
  StopAllCoroutines();
  isLooking = false;
}

}  // namespace ember
