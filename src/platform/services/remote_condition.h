// The conditions of a remote-configuration template: an expression that says
// which players a conditional value is for. The part of the expression
// language read here targets a player of this game:
//
//   app.userProperty['seed'] <= 6          == != < <= > >= against numbers
//   app.userProperty['seed'] in [1, 2, 3]
//   device.os == 'linux'                   == != in
//   device.language in ['de', 'fr']        the game's language
//   app.version >= '1.2'                   dotted numbers, part by part
//   percent <= 25                          a stable per-install share
//   percent('ab_test') between 0 and 50    (A exclusive, B inclusive)
//   true, false, && || ! and parentheses
//
// Anything else is an expression the game cannot read: Parse says why, and
// the condition is false for every player.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Who the player is, as far as the conditions ask. An empty optional is not
// known (the document check has no player); a user property that is not set
// is known to be absent.
struct TargetingContext {
  std::map<std::string, std::string> userProperties;  // "seed" -> "7"
  std::optional<std::string> os;                      // "linux"
  std::optional<std::string> language;                // "de", "zh-TW"
  std::optional<std::string> appVersion;              // "1.4.0"
  std::optional<uint32_t> installId;                  // what percent conditions hash
};

// Three-valued: Unknown when the answer rests on what the context does not know.
enum class Truth { False, True, Unknown };

// Where in (0, 100] this install falls for a percent condition with that seed
// text ("" for a bare `percent`): the same for one install and seed, spread
// evenly over installs.
double InstallPercentile(uint32_t installId, std::string_view seed);

// A parsed expression.
class ConditionExpression {
 public:
  struct Node;
  // The expression, or null with `error` saying what could not be read.
  static std::shared_ptr<const ConditionExpression> Parse(std::string_view text,
                                                          std::string& error);
  Truth Evaluate(const TargetingContext& context) const;
  bool UsesPercent() const { return usesPercent_; }    // the check cannot decide it alone
  bool UsesLanguage() const { return usesLanguage_; }  // nor this

  explicit ConditionExpression(std::shared_ptr<const Node> root, bool percent, bool language)
      : root_(std::move(root)), usesPercent_(percent), usesLanguage_(language) {}

 private:
  std::shared_ptr<const Node> root_;
  bool usesPercent_ = false;
  bool usesLanguage_ = false;
};

}  // namespace services
