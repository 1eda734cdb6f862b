// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// What every benchmark shares: the clock, the number of runs from the
// command line, the median, and the report's lines. Plain C++, so that the
// library's benchmarks use it as the window's do.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace benchkit {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start);
double microsecondsSince(Clock::time_point start);

// The run preamble: the number of measured runs of each kind, from the
// first argument (at least 1) or else fallback, announced as the report's
// first line together with the warm-up runs that are not counted.
int runsOfEach(int argc, char **argv, int fallback, int warmUps = 0);

// The middle value; for an even count, the mean of the two middle ones.
double median(std::vector<double> values);

// The report's lines: "<label>: median <value> <unit>", and
// "ratio <label>: <ratio> (goal: <goal>)".
void reportMedian(std::string_view label, double value, std::string_view unit, int decimals = 1);
void reportRatio(std::string_view label, double ratio, std::string_view goal);

} // namespace benchkit
