/*
 * Feeds lists of clock readings to ClockWatch and checks the sum of the forward steps, with
 * midnight and setbacks among them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "clock_watch.h"

using namespace gomoku::KLAV;

namespace {

TEST(ClockWatch, AddsUpTheForwardStepsOfTheTimeOfDay) {
  const struct {
    const char* what;
    std::vector<double> readings;
    double advance_s;
  } cases[] = {
      {"steady steps", {100.0, 100.0625, 100.125}, 0.125},
      {"no step", {5.0, 5.0}, 0.0},
      {"across midnight", {86399.9375, 0.0, 0.0625}, 0.125},
      {"set back an hour, then on", {43200.0, 39600.0, 39600.125}, 0.125},
      {"set back a little", {43200.0, 43199.5, 43199.75}, 0.25},
      {"set forward an hour", {43200.0, 46800.0}, 3600.0},
      {"almost a whole day forward is no midnight", {10.0, 86000.0}, 85990.0},
  };
  for (const auto& c : cases) {
    gomoku::KLAV::ClockWatch watch = gomoku::KLAV::StartWatch(c.readings.front());
    double advance = 0;
    // The first reading is the baseline. In the hour's setback 43200 to 39600 adds nothing but
    // moves the baseline, so the next reading adds 0.125.
    for (size_t n = 1; n < c.readings.size(); ++n) advance = gomoku::KLAV::Advance(watch, c.readings[n]);
    EXPECT_EQ(advance, c.advance_s) << c.what;
  }
}

}  // namespace
