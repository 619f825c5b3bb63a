// What every remote-configuration implementation shares: the in-app defaults,
// the fetched and the active values, the fetch information, and callbacks
// queued for the main thread.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/services/remote_config.h"
#include "platform/services/remote_config_document.h"

namespace services {

class BasicRemoteConfig : public RemoteConfig {
 public:
  void SetDefaults(const std::map<std::string, DefaultValue>& defaults) override;
  void SetValueBounds(const ValueBounds& bounds) override;
  ConfigValue GetValue(const std::string& key) const override;
  void SetTargeting(const TargetingContext& context) override;
  std::string ActiveVersion() const override { return activeTemplate_.version; }
  std::vector<std::string> TrueConditions() const override;
  FetchInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void(bool changed)> done) override;
  void Poll(double realSeconds) override;

  const RemoteValues& activeValues() const { return active_; }  // resolved for this player
  const RemoteTemplate& activeTemplate() const { return activeTemplate_; }
  const std::map<std::string, DefaultValue>& defaults() const { return defaults_; }
  const ValueRules& rules() const { return rules_; }

 protected:
  // Runs `fn` on the main thread at the next Poll.
  void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  // A fetch ended with a document (already checked).
  void FetchSucceeded(RemoteTemplate fetched, int64_t nowMs);
  void FetchFailed(FetchFailureReason reason, int64_t throttledEndMs = 0);
  // Checks a fetched document's values against the rules: false (with `error`)
  // when one is of the wrong form, which refuses the document; otherwise drops
  // each value out of bounds with one warning naming it, and answers true.
  bool AcceptFetched(RemoteValues& values, std::string& error) const;
  // The same for every value of a template: its default and conditional values.
  bool AcceptFetched(RemoteTemplate& fetched, std::string& error) const;
  // Makes `t` the active template and resolves it for this player.
  void SetActiveTemplate(RemoteTemplate t);
  // Called after activation with the new active values.
  virtual void OnActivated() {}

  std::map<std::string, DefaultValue> defaults_;
  std::map<std::string, std::string> defaultTexts_;
  ValueRules rules_;
  ValueBounds bounds_;
  RemoteTemplate activeTemplate_;                        // as fetched; resolved into active_
  RemoteValues active_;                                  // the values for this player
  std::map<std::string, std::string> activeConditions_;  // key -> the condition that gave it
  TargetingContext targeting_;
  RemoteTemplate fetched_;
  bool hasFetched_ = false;  // a fetched set waits for activation
  FetchInfo info_;
  double now_ = 0;  // real seconds at the last Poll

 private:
  void RebuildRules();
  void Resolve();
  void RefuseKeptValues();  // the values kept from an earlier run obey today's rules
  std::deque<std::function<void()>> posted_;
};

// Wall-clock milliseconds since 1970.
int64_t WallClockMs();

}  // namespace services
