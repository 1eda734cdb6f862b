// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "bench/kit/benchkit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace benchkit {

// Turns steady-clock intervals and lists of samples into the figures a benchmark prints on
// standard output. No state is kept between calls, so the caller gathers its own samples and
// passes them in.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

int runsOfEach(int argc, char **argv, int fallback, int warmUps)
{
    // atoi yields 0 for text that is not a number, so "abc", "0" and "-5" all give one run, not
    // the fallback.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
    if (warmUps > 0)
        std::printf("runs: %d of each, after %d warm-up runs\n", runs, warmUps);
    else
        std::printf("runs: %d of each\n", runs);
    return runs;
}

double median(std::vector<double> values)
{
    // With no values, middle - 1 below would wrap around and index out of bounds.
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Sorted 1, 2, 3, 4 has middle 2 and gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void reportMedian(std::string_view label, double value, std::string_view unit, int decimals)
{
    // A string_view need not end in a null, so its length goes along as the precision.
    std::printf("%-42.*s median %10.*f %.*s\n", int(label.size()), label.data(), decimals, value, int(unit.size()),
                unit.data());
}

void reportRatio(std::string_view label, double ratio, std::string_view goal)
{
    std::printf("ratio %.*s: %.2f (goal: %.*s)\n", int(label.size()), label.data(), ratio, int(goal.size()),
                goal.data());
}

} // namespace benchkit
