/*
 * Maps a share between empty and full onto a shader value, for two uses. A glass adds up time
 * between startUpdateFillAmount and stopUpdateFillAmount, and Update turns that time into its
 * level; a pitcher is set from outside through ShowPoured, which leaves fillAmount() unchanged.
 */
#include "minigames/pouring_water/water_mat.h"

#include <algorithm>

#include "minigames/pouring_water/glass_of_water.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember {

void WaterMat::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void WaterMat::Start() {
  fillAmount_ = 0;
  // A private copy, so the glass and the pitcher show their own levels.
  if (meshRenderer && meshRenderer->material()) {
    mat = std::make_shared<engine::Material>(*meshRenderer->material());
    meshRenderer->SetMaterial(mat);
  }
  SetShaderValue(startAtMin ? MinFillAmount : maxFillAmount);
  if (targetFillAmount != -1)
    SetShaderValue(MinFillAmount + targetFillAmount * (maxFillAmount - MinFillAmount));
  // The glass stands where the game placed the pitcher for it.
  if (startAtMin && GlassOfWater::instance)
    transform().SetLocalPosition(
        GlassOfWater::kGlassPositions[GlassOfWater::instance->GlassPosIndex]);
}

void WaterMat::SetShaderValue(float value) {
  if (mat) mat->SetFloat(kFillProperty, value);
}

void WaterMat::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
  // With limits 0.2 and 0.8, an amount of 0.5 gives 0.5.
  SetShaderValue(MinFillAmount + fillAmount_ * (maxFillAmount - MinFillAmount));
}

void WaterMat::ShowPoured(float poured) {
  // Runs the other way, down from full: with limits 0.2 and 0.8, 0.25 poured gives 0.65.
  SetShaderValue(maxFillAmount - (maxFillAmount - MinFillAmount) * std::clamp(poured, 0.0f, 1.0f));
}

void WaterMat::startUpdateFillAmount() {
  // PourStep calls this on every frame on target; resetting the time then would lose filling time.
  if (updateFillAmount) return;
  updateFillAmount = true;
  prevUpdateTime = engine::Time::time();
}

void WaterMat::stopUpdateFillAmount() {
  updateFillAmount = false;
}

void WaterMat::Update() {
  if (!updateFillAmount) return;
  float now = engine::Time::time();
  // The total survives a stop, so filling resumes where it paused: 1.2 s in all gives 0.6.
  totalTime += now - prevUpdateTime;
  prevUpdateTime = now;
  SetFillAmount(std::min(totalTime * kFillPerSecond, 1.0f));
}

}  // namespace ember
