// How fast this machine is, as the spin buttons judge it when they choose
// their repeat pace.
#pragma once

#include <optional>

namespace stdBGenlCommon {

// A whole number that grows with the speed of the machine: 483 less 0.52 for
// every millisecond a count from 1 to 3,000,000 takes. 200 or more counts as a
// fast machine. Each call counts again, so the answer follows the machine's
// present load.
int fSpeedRating();

// For tests only: makes fSpeedRating answer `rating` without counting, so a
// test can choose the fast or the slow pace. std::nullopt measures again.
void setSpeedRatingOverride(std::optional<int> rating);

} // namespace stdBGenlCommon
