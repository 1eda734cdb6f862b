// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/numberreading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string withoutBlanks(QStringView text)
{
    std::string kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // Anything beyond ASCII cannot belong to a number; it ends the read.
        kept.push_back(c.unicode() < 0x80 ? char(c.unicode()) : '\x7f');
    }
    return kept;
}

int digitValue(char c, int base)
{
    int v = 99;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

double readRadixWhole(const std::string &s, std::size_t pos, int base)
{
    double value = 0;
    for (; pos < s.size() && digitValue(s[pos], base) >= 0; ++pos)
        value = value * base + digitValue(s[pos], base);
    return value;
}

// Beyond this decimal exponent every value is far outside any spin range, and
// below its negative every value rounds to zero.
constexpr long exponentLimit = 400;

double readDecimal(const std::string &s)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';

    std::string digits;
    long pointPosition = 0;
    bool seenPoint = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (digits.empty() && c == '0') {
                if (seenPoint)
                    --pointPosition;
                continue;
            }
            digits.push_back(c);
            if (!seenPoint)
                ++pointPosition;
        } else {
            break;
        }
    }

    // The point position moves the scale by at most the text's length, so an
    // exponent capped beyond that still gives the right clamped scale.
    const long exponentCap = exponentLimit + long(s.size());
    long exponent = 0;
    if (pos < s.size() && std::string_view("EeDd").find(s[pos]) != std::string_view::npos) {
        std::size_t e = pos + 1;
        bool negativeExponent = false;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            negativeExponent = s[e++] == '-';
        for (; e < s.size() && s[e] >= '0' && s[e] <= '9'; ++e)
            exponent = std::min(exponent * 10 + (s[e] - '0'), exponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }

    if (digits.empty())
        return 0;
    const long scale = std::clamp(pointPosition + exponent, -exponentLimit, exponentLimit);
    const std::string normalised = "0." + digits + "e" + std::to_string(scale);
    double magnitude = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), magnitude);
    if (error == std::errc::result_out_of_range)
        magnitude = scale > 0 ? HUGE_VAL : 0;
    return negative ? -magnitude : magnitude;
}

} // namespace

double readLeadingNumber(QStringView text)
{
    const std::string s = withoutBlanks(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return readRadixWhole(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return readRadixWhole(s, 2, 8);
    }
    return readDecimal(s);
}

int roundIntoRange(double value, int minimum, int maximum)
{
    if (std::isnan(value) || value <= minimum)
        return minimum;
    if (value >= maximum)
        return maximum;
    return int(std::nearbyint(value));
}
