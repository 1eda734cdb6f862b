// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Any text typed into a number box, against any limits of its spin button:
// the value the box takes is always within those limits. The first eight
// bytes give the two limits, the rest, read as UTF-8, is the typed text.
#include "fuzz/check.h"

#include "common/numberreading.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t LimitBytes = 2 * sizeof(std::int32_t);

std::pair<int, int> limitsFrom(const std::uint8_t *data)
{
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::memcpy(&first, data, sizeof first);
    std::memcpy(&second, data + sizeof first, sizeof second);
    return std::minmax(first, second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < LimitBytes)
        return 0;
    const auto [minimum, maximum] = limitsFrom(data);
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data + LimitBytes),
                                            qsizetype(size - LimitBytes));
    const double number = readLeadingNumber(typed);
    FUZZ_CHECK(!std::isnan(number));
    const int value = roundIntoRange(number, minimum, maximum);
    FUZZ_CHECK(value >= minimum && value <= maximum);
    return 0;
}
