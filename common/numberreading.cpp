// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/numberreading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an optional sign at pos and steps past it; true for a minus.
bool readSign(const std::string &s, std::size_t &pos)
{
    if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-'))
        return false;
    return s[pos++] == '-';
}

// The significant digits of a decimal number, without leading zeros, and
// where its point stands: the value is 0.<digits> times ten to the
// pointPosition.
struct Significand
{
    std::string digits;
    long pointPosition = 0;

    void take(char digit, bool afterPoint)
    {
        if (digits.empty() && digit == '0') {
            if (afterPoint)
                --pointPosition;
            return;
        }
        digits.push_back(digit);
        if (!afterPoint)
            ++pointPosition;
    }
};

// Reads digits with at most one point from pos on and stops at the first
// character that cannot continue them.
Significand readSignificand(const std::string &s, std::size_t &pos)
{
    Significand significand;
    bool seenPoint = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '.' && !seenPoint)
            seenPoint = true;
        else if (isDigit(c))
            significand.take(c, seenPoint);
        else
            break;
    }
    return significand;
}

// Reads an exponent (E or D, an optional sign, digits) at pos, its
// magnitude capped at cap; 0 where there is none.
long readExponent(const std::string &s, std::size_t pos, long cap)
{
    if (pos >= s.size() || std::string_view("EeDd").find(s[pos]) == std::string_view::npos)
        return 0;
    ++pos;
    const bool negative = readSign(s, pos);
    long exponent = 0;
    for (; pos < s.size() && isDigit(s[pos]); ++pos)
        exponent = std::min(exponent * 10 + (s[pos] - '0'), cap);
    return negative ? -exponent : exponent;
}

// 0.<digits> times ten to the scale, infinity where that is beyond a double.
double magnitudeOf(const std::string &digits, long scale)
{
    const std::string normalised = "0." + digits + "e" + std::to_string(scale);
    double magnitude = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), magnitude);
    if (error == std::errc::result_out_of_range)
        magnitude = scale > 0 ? HUGE_VAL : 0;
    return magnitude;
}

double readDecimal(const std::string &s)
{
    std::size_t pos = 0;
    const bool negative = readSign(s, pos);
    const Significand significand = readSignificand(s, pos);
    // The point position moves the scale by at most the text's length, so an
    // exponent capped beyond that still gives the right clamped scale.
    const long exponent = readExponent(s, pos, exponentLimit + long(s.size()));
    if (significand.digits.empty())
        return 0;
    const long scale = std::clamp(significand.pointPosition + exponent, -exponentLimit, exponentLimit);
    const double magnitude = magnitudeOf(significand.digits, scale);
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
