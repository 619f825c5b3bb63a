/*
 * Evaluates keyframed tracks and writes the values onto a root object and the children that the
 * track paths name. The Add functions turn typed pairs into four-float keys in time order, which
 * evaluation and the clip length rely on. Sampling finds each track's target, evaluates the track
 * and applies the value by property. Bindings passed in carry the found targets and their stamps
 * from one call to the next, so that a lookup, or the whole sample, can be skipped.
 */
#include "platform/engine/anim/animation_clip.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

Vector4 AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return {0, 0, 0, 0};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Both ends are handled above, so a later key exists here and has one before it. With keys at 0
  // s and 2 s holding 10 and 20, time 0.5 gives s = 0.25 and the value 12.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
  auto prev = next - 1;
  if (property == TrackProperty::Active) return prev->value;
  float span = next->time - prev->time;
  float s = span > 0 ? (time - prev->time) / span : 1.0f;
  return prev->value + (next->value - prev->value) * s;
}

float AnimationClip::length() const {
  // A set length wins even when keys or events lie beyond it; a negative one means it is worked
  // out from them on each call.
  if (length_ >= 0) return length_;
  float end = 0;
  for (const auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, TrackProperty property,
                                        std::vector<AnimationKey> keys) {
  // The sort is stable, so two keys at the same time keep their given order and make a jump:
  // between the ends of the track, the later one counts from that time on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), property, std::move(keys)});
  // The reference points into `tracks`, so adding another track may leave it dangling.
  return tracks.back();
}

AnimationTrack& AnimationClip::AddVector3Track(std::string path, TrackProperty property,
                                               std::vector<std::pair<float, Vector3>> keys) {
  std::vector<AnimationKey> k;
  for (auto& [t, v] : keys) k.push_back({t, Vector4(v, 0)});
  return AddTrack(std::move(path), property, std::move(k));
}

AnimationTrack& AnimationClip::AddColorTrack(std::string path,
                                             std::vector<std::pair<float, Color>> keys) {
  std::vector<AnimationKey> k;
  for (auto& [t, c] : keys) k.push_back({t, c.ToVector()});
  return AddTrack(std::move(path), TrackProperty::Color, std::move(k));
}

AnimationTrack& AnimationClip::AddFloatTrack(std::string path, TrackProperty property,
                                             std::vector<std::pair<float, float>> keys) {
  std::vector<AnimationKey> k;
  for (auto& [t, v] : keys) k.push_back({t, Vector4(v, 0, 0, 0)});
  return AddTrack(std::move(path), property, std::move(k));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName,
                                       std::string stringParameter) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  e.stringParameter = std::move(stringParameter);
  events.push_back(std::move(e));
  return *this;
}

namespace {

// Looks in the same order as `WriteColor`, graphic first and material second. The Alpha track
// reads with one and writes with the other, so both must pick the same source.
Color ReadColor(GameObject& go, bool* found) {
  *found = true;
  if (auto* g = go.GetComponent<ui::Graphic>()) return g->color;
  if (auto* r = go.GetComponent<MeshRenderer>(); r && r->material()) return r->material()->color();
  *found = false;
  return Color::White();
}

void WriteColor(GameObject& go, Color c) {
  if (auto* g = go.GetComponent<ui::Graphic>()) {
    g->color = c;
    return;
  }
  if (auto* r = go.GetComponent<MeshRenderer>(); r && r->material()) r->material()->SetColor(c);
}

}  // namespace

namespace {

// Whether `go` sits at `path` below `root`: its names, read upwards, are the path's.
bool SitsAt(const GameObject* go, std::string_view path, const GameObject* root) {
  // Strips names off the end of the path. For "A/B" the object must be named B, its parent A, and
  // the parent after that must be `root`; meeting `root` or running out of parents too early
  // fails.
  while (!path.empty()) {
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!go || go == root || go->name() != name) return false;
    go = go->parent();
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return go == root;
}

// Finds a track's target by the cheapest check that still holds: an unchanged parent chain with no
// renames, then a comparison of names upwards, then a search by path. Without a cache it goes
// straight to the search.
GameObject* Bound(GameObject& root, const AnimationTrack& track, Ref<GameObject>* cached,
                  uint64_t* checkedChain, bool namesKept) {
  if (track.path.empty()) return &root;
  if (cached)
    if (GameObject* go = cached->get()) {
      const uint64_t chain = go->transform().chainParentStamp();
      if (namesKept && chain == *checkedChain) return go;
      if (SitsAt(go, track.path, &root)) {
        *checkedChain = chain;
        return go;
      }
    }
  GameObject* found = root.Find(track.path);
  if (cached) {
    // A failed search stores null, so the path is searched again at the next sample and a child
    // added later is picked up.
    cached->Reset(found);
    *checkedChain = found ? found->transform().chainParentStamp() : 0;
  }
  return found;
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float time, AnimationBindings* bindings) const {
  // Bindings describe one clip on one root. The track count is compared as well, because tracks
  // may have been added to the same clip since the last sample.
  if (bindings && (bindings->clip != this || bindings->root != &root ||
                   bindings->targets.size() != tracks.size())) {
    bindings->clip = this;
    bindings->root = &root;
    bindings->targets.assign(tracks.size(), nullptr);
    bindings->checkedChains.assign(tracks.size(), 0);
    bindings->writtenStamps.assign(tracks.size(), 0);
    bindings->sampled = false;
  }
  // Only transform stamps are compared, so a clip that also sets colours or activation is never
  // skipped: a change to those could go unnoticed.
  if (bindings && bindings->sampled && bindings->sampledTime == time && MovesTransformsOnly() &&
      bindings->checkedRenames == GameObject::renames()) {
    bool untouched = true;
    for (size_t i = 0; i < tracks.size() && untouched; ++i) {
      // A track with an empty path targets the root itself and leaves its slot in `targets` null.
      const GameObject* target = tracks[i].path.empty() ? &root : bindings->targets[i].get();
      untouched = target && target->transform().stamp() == bindings->writtenStamps[i];
    }
    if (untouched) return;
  }
  // Must be read before the next line updates the count, or a rename since the last sample would
  // be missed.
  const bool namesKept = bindings && bindings->checkedRenames == GameObject::renames();
  if (bindings) bindings->checkedRenames = GameObject::renames();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimationTrack& track = tracks[i];
    GameObject* target =
        bindings ? Bound(root, track, &bindings->targets[i], &bindings->checkedChains[i], namesKept)
                 : Bound(root, track, nullptr, nullptr, false);
    if (!target || track.keys.empty()) continue;
    Vector4 v = track.Evaluate(time);
    Transform& t = target->transform();
    switch (track.property) {
      case TrackProperty::LocalPosition:
        t.SetLocalPosition(Vector3(v));
        break;
      case TrackProperty::LocalEuler:
        t.SetLocalEulerAngles(Vector3(v));
        break;
      case TrackProperty::LocalScale:
        t.SetLocalScale(Vector3(v));
        break;
      case TrackProperty::Active:
        target->SetActive(v.x > 0.5f);
        break;
      case TrackProperty::Color:
        WriteColor(*target, {v.x, v.y, v.z, v.w});
        break;
      case TrackProperty::Alpha: {
        bool found = false;
        Color c = ReadColor(*target, &found);
        // Red, green and blue are written back as read, so this track can run beside other code
        // that changes them.
        if (found) WriteColor(*target, c.WithAlpha(v.x));
        break;
      }
    }
    if (!root.alive()) return;  // an activation callback destroyed it
  }
  if (!bindings) return;
  bindings->sampled = true;
  bindings->sampledTime = time;
  // Stamps are taken after all tracks have written. Two tracks may move the same object, and a
  // stamp taken after the first would already be out of date.
  for (size_t i = 0; i < tracks.size(); ++i) {
    const GameObject* target = tracks[i].path.empty() ? &root : bindings->targets[i].get();
    bindings->writtenStamps[i] = target ? target->transform().stamp() : 0;
  }
}

// A clip without tracks counts as moving transforms only.
bool AnimationClip::MovesTransformsOnly() const {
  for (const AnimationTrack& t : tracks)
    if (t.property != TrackProperty::LocalPosition && t.property != TrackProperty::LocalEuler &&
        t.property != TrackProperty::LocalScale)
      return false;
  return true;
}

}  // namespace engine
