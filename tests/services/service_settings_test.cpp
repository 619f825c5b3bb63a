/*
 * Feeds small JSON texts to ServiceSettings::Parse and checks what each value becomes. A bad value
 * inside a well-formed object costs one warning and falls back to its default while parsing still
 * succeeds; a document that is not an object makes Parse return false.
 */
#include "services/service_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"

namespace {

// One bad number keeps its default with one warning; every other value of the
// same file still applies.
TEST(ServiceSettings, ANumberOutsideItsRangeKeepsItsDefaultAndTheRestApplies) {
  // The values are pieces of raw JSON pasted into the text below, so a quoted "4" arrives as a
  // string and not as a number.
  struct Case {
    const char* name;
    const char* deadline;
    const char* fillRate;
    const char* latency;
    const char* countdown;
    int warnings;
  };
  // Both ends of a range are accepted: 0.5, 1, 30 and 0 cause no warning. The last case breaks two
  // ranges and so expects two.
  const Case cases[] = {
      {"all inside", "2", "0.5", "0", "60", 0},
      {"range ends", "0.5", "1", "30", "0", 0},
      {"negative interval", "2", "0.5", "-1", "5", 1},
      {"huge countdown", "2", "0.5", "1", "1e12", 1},
      {"integer past 64 bits", "2", "0.5", "1", "123456789012345678901234567890", 1},
      {"text for a number", "\"4\"", "0.5", "1", "5", 1},
      {"fill rate above one", "2", "1.5", "1", "5", 1},
      {"deadline too short, latency negative", "0.1", "0.5", "-3", "5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text =
        std::string("{\"product_name\": \"Kept\", \"remote_config_deadline_seconds\": ") +
        c.deadline + ", \"ads\": {\"fill_rate\": " + c.fillRate +
        ", \"load_latency_seconds\": " + c.latency + ", \"countdown_seconds\": " + c.countdown +
        ", \"outcome\": \"close_early\"}}";
    engine::LogCapture log;
    ServiceSettings s;
    std::string error;
    ASSERT_TRUE(ServiceSettings::Parse(text, s, error)) << error;
    EXPECT_EQ(log.Count("Settings: "), c.warnings);
    EXPECT_TRUE(ServiceSettings::InRange(s));
    EXPECT_EQ(s.productName, "Kept");
    EXPECT_EQ(s.houseAds.outcome, services::AdOutcome::CloseEarly);
    const ServiceSettings defaults;
    // Works out the expected value from the same raw text. strtod must use up the whole string and
    // the result must lie within low and high. For "\"4\"" it stops at the quote, and 1e12 parses
    // but exceeds 60, so both expect the default.
    auto expect = [&](const char* given, double parsed, double fallback, double low, double high) {
      char* end = nullptr;
      double v = std::strtod(given, &end);
      bool good = *end == '\0' && v >= low && v <= high;
      EXPECT_EQ(parsed, good ? v : fallback) << given;
    };
    expect(c.deadline, s.remoteConfigDeadlineSeconds, defaults.remoteConfigDeadlineSeconds, 0.5,
           60);
    expect(c.fillRate, s.houseAds.fillRate, defaults.houseAds.fillRate, 0, 1);
    expect(c.latency, s.houseAds.loadLatencySeconds, defaults.houseAds.loadLatencySeconds, 0, 30);
    expect(c.countdown, s.houseAds.countdownSeconds, defaults.houseAds.countdownSeconds, 0, 60);
  }
}

TEST(ServiceSettings, AnUnknownAdvertOutcomeKeepsCompleteAndTheRestApplies) {
  engine::LogCapture log;
  ServiceSettings s;
  std::string error;
  ASSERT_TRUE(
      ServiceSettings::Parse(R"({"ads": {"outcome": "never", "fill_rate": 0.25}})", s, error));
  EXPECT_EQ(s.houseAds.outcome, services::AdOutcome::Complete);
  EXPECT_DOUBLE_EQ(s.houseAds.fillRate, 0.25);
  EXPECT_EQ(log.Count("Settings: "), 1);
  // The top level is an array, so the whole parse fails.
  EXPECT_FALSE(ServiceSettings::Parse("[1, 2]", s, error));
}

}  // namespace
