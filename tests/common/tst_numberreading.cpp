// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Reading the number typed into a host number box, and bringing it into the
// spin button's range, as plain values: no window.
#include "common/numberreading.h"

#include <QTest>

#include <cmath>
#include <limits>

// readLeadingNumber turns any typed text into a double: 0 when no number starts it, an infinity
// when the number is too large. roundIntoRange then turns a double, infinities and NaN included,
// into an int between a minimum and a maximum. Each is tested alone from a table, and the last
// table chains them, so a typed text is followed to the value the spin button gets. Neither
// reports an error; bad input ends as a value in range.
class NumberReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readsLeadingNumber_data();
    void readsLeadingNumber();
    void roundsIntoRange_data();
    void roundsIntoRange();
    void typedTextBecomesSpinValue_data();
    void typedTextBecomesSpinValue();
};

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// Larger than a signed 64-bit integer can hold (about 9.2e18), so reading it by way of such an
// integer would overflow.
QString twentyDigits()
{
    return QStringLiteral("12345678901234567890");
}

} // namespace

void NumberReadingTest::readsLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("plain digits") << "42" << 42.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("empty text") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("letters after digits") << "12abc" << 12.0;
    QTest::newRow("comma ends the number") << "1,5" << 1.0;

    // Spaces, tabs and line feeds are skipped wherever they stand, even after a sign or inside an
    // exponent, so "1 2" is 12 and not 1. Other blanks, such as a carriage return or a no-break
    // space, end the number.
    QTest::newRow("blank between digits") << "1 2" << 12.0;
    QTest::newRow("leading and trailing blanks") << "  34  " << 34.0;
    QTest::newRow("tab and line feed between digits") << "1\t2\n3" << 123.0;
    QTest::newRow("blank after the sign") << "- 7" << -7.0;
    QTest::newRow("blanks inside the exponent") << "2 e 1" << 20.0;
    QTest::newRow("carriage return is not a blank") << "1\r2" << 1.0;
    QTest::newRow("no-break space is not a blank") << QString::fromUtf8("1\u00a02") << 1.0;

    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("minus sign") << "-7" << -7.0;
    // Only one sign is taken; a second one means that no number has started, which gives 0.
    QTest::newRow("two signs") << "+-7" << 0.0;
    QTest::newRow("double minus") << "--7" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign after digits ends the number") << "7-3" << 7.0;

    QTest::newRow("decimal point") << "7.5" << 7.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    // The number ends at the first character that cannot continue it, here the second point, and
    // what was read so far counts.
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("comma is not a decimal point") << "2,5" << 2.0;

    QTest::newRow("exponent e") << "1e3" << 1000.0;
    QTest::newRow("exponent E") << "1E3" << 1000.0;
    // The letter d works as an exponent mark just like e, in either case.
    QTest::newRow("exponent d") << "1d3" << 1000.0;
    QTest::newRow("exponent D") << "1D3" << 1000.0;
    QTest::newRow("exponent with plus") << "1e+2" << 100.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("fraction and exponent") << "1.5E1" << 15.0;
    // An exponent mark with no digits after it, signed or not, is left out and the mantissa
    // stands.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3D-" << 3.0;
    QTest::newRow("exponent followed by letters") << "3Ex" << 3.0;
    QTest::newRow("exponent without mantissa") << "e5" << 0.0;
    QTest::newRow("exponent with leading zeros") << "1e0003" << 1000.0;

    QTest::newRow("hexadecimal upper case") << "&H1F" << 31.0;
    QTest::newRow("hexadecimal lower case") << "&h1f" << 31.0;
    QTest::newRow("hexadecimal stops at a non-digit") << "&H1G" << 1.0;
    QTest::newRow("hexadecimal without digits") << "&H" << 0.0;
    // Blanks are skipped in the prefix too: this reads as &H10, which is 16.
    QTest::newRow("hexadecimal with blanks") << "& H 1 0" << 16.0;
    QTest::newRow("octal upper case") << "&O17" << 15.0;
    QTest::newRow("octal lower case") << "&o17" << 15.0;
    // 8 is no octal digit, so only the 7 counts; in the next row nothing is left before the 9,
    // giving 0.
    QTest::newRow("octal stops at 8") << "&O78" << 7.0;
    QTest::newRow("octal without digits") << "&O9" << 0.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand with another letter") << "&X1" << 0.0;
    // The C prefix is not known here: the 0 is read and the x ends the number.
    QTest::newRow("C-style hexadecimal") << "0x1F" << 0.0;

    QTest::newRow("twenty digits") << twentyDigits() << 12345678901234567890.0;
    QTest::newRow("1e400") << "1e400" << infinity;
    QTest::newRow("-1e400") << "-1e400" << -infinity;
    // The exponent's own digits go beyond 64 bits. It has to stay huge instead of wrapping round
    // to a small or negative value, and the same holds for the negative one below.
    QTest::newRow("huge exponent") << "1e99999999999999999999" << infinity;
    QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << 0.0;
    // The zero mantissa has to win: multiplying 0 by an infinite power of ten would give NaN.
    QTest::newRow("zero with huge exponent") << "0e99999" << 0.0;
    // Twenty F digits are 80 one bits, 2^80 - 1, which a double rounds to 2^80.
    QTest::newRow("huge hexadecimal") << "&HFFFFFFFFFFFFFFFFFFFF" << std::ldexp(1.0, 80);
    // The 9 stands in place 1001 after the point, so the exponent 1001 brings it back to 9. The
    // power 10^1001 alone is beyond a double, so the places and the exponent have to be set off
    // against each other before scaling.
    QTest::newRow("many leading zeros after the point, large exponent")
        << "0." + QString(1000, u'0') + "9e1001" << 9.0;
    // The mirror case: 10^1000 does not fit a double, but with the exponent -999 the result is 10.
    QTest::newRow("many digits, large negative exponent")
        << "1" + QString(1000, u'0') + "e-999" << 10.0;

    // Only the ASCII digits 0 to 9 count; digits of other scripts end the number or, standing
    // first, give 0.
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uff11\uff12") << 0.0;
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663") << 0.0;
    QTest::newRow("accented letter ends the number") << QString::fromUtf8("12\u00e9") << 12.0;
    QTest::newRow("emoji ends the number") << QString::fromUtf8("4\U0001F600") << 4.0;
}

void NumberReadingTest::readsLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    // For doubles QCOMPARE allows a tiny relative difference and takes infinities of the same sign
    // as equal.
    QCOMPARE(readLeadingNumber(text), number);
}

void NumberReadingTest::roundsIntoRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("result");

    QTest::newRow("inside") << 30.0 << 0 << 60 << 30;
    QTest::newRow("below the half") << 7.4 << 0 << 60 << 7;
    QTest::newRow("above the half") << 7.6 << 0 << 60 << 8;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. std::round,
    // which goes away from zero, would give 3 for the first.
    QTest::newRow("half to even, down") << 2.5 << 0 << 60 << 2;
    QTest::newRow("half to even, up") << 3.5 << 0 << 60 << 4;
    QTest::newRow("negative half to even") << -2.5 << -10 << 10 << -2;
    QTest::newRow("half below the minimum rounds to it") << 1.5 << 2 << 32 << 2;
    QTest::newRow("half below the maximum rounds to it") << 59.5 << 0 << 60 << 60;
    QTest::newRow("just above the maximum") << 60.4 << 0 << 60 << 60;
    QTest::newRow("below the minimum") << -3.0 << 0 << 60 << 0;
    QTest::newRow("above the maximum") << 100.0 << 0 << 60 << 60;
    // 1e19 does not even fit 64 bits. Converting a double outside the int range is undefined in
    // C++, so the limits must be applied before the conversion.
    QTest::newRow("beyond 32 bits") << 1e19 << 2 << 32 << 32;
    QTest::newRow("far below 32 bits") << -1e300 << 1 << 99 << 1;
    QTest::newRow("plus infinity") << infinity << 0 << 60 << 60;
    QTest::newRow("minus infinity") << -infinity << 0 << 60 << 0;
    // Every ordering comparison with NaN is false, so plain limit checks could let it through; the
    // result is fixed as the minimum.
    QTest::newRow("not a number") << std::nan("") << 2 << 32 << 2;
    // With the limits at the ends of int, 1e10 must still stop at 2147483647 instead of wrapping.
    QTest::newRow("full int range, above") << 1e10 << std::numeric_limits<int>::min()
                                           << std::numeric_limits<int>::max()
                                           << std::numeric_limits<int>::max();
    QTest::newRow("full int range, below") << -1e10 << std::numeric_limits<int>::min()
                                           << std::numeric_limits<int>::max()
                                           << std::numeric_limits<int>::min();
}

void NumberReadingTest::roundsIntoRange()
{
    QFETCH(double, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, result);
    QCOMPARE(::roundIntoRange(value, minimum, maximum), result);
}

// The two steps together, for the host boxes' ranges: time limit 0 to 60,
// maximum players 2 to 32.
void NumberReadingTest::typedTextBecomesSpinValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    QTest::newRow("time 100") << "100" << 0 << 60 << 60;
    QTest::newRow("time -3") << "-3" << 0 << 60 << 0;
    // The half survives the reading and is settled by the rounding: 7.5 becomes 8, while 6.5 in
    // the next row becomes 6.
    QTest::newRow("time 7.5") << "7.5" << 0 << 60 << 8;
    QTest::newRow("time 6.5") << "6.5" << 0 << 60 << 6;
    QTest::newRow("time 12abc") << "12abc" << 0 << 60 << 12;
    QTest::newRow("time 1 2") << "1 2" << 0 << 60 << 12;
    QTest::newRow("time 1e400") << "1e400" << 0 << 60 << 60;
    QTest::newRow("time -1e400") << "-1e400" << 0 << 60 << 0;
    QTest::newRow("players 1") << "1" << 2 << 32 << 2;
    // Text without a number reads as 0, which the range lifts to 2; an empty box ends the same
    // way.
    QTest::newRow("players letters") << "many" << 2 << 32 << 2;
    QTest::newRow("players empty") << "" << 2 << 32 << 2;
    // The reading gives about 1.2e19 and the range brings it down to 32; with a minus sign it ends
    // at 2.
    QTest::newRow("players twenty digits") << twentyDigits() << 2 << 32 << 32;
    QTest::newRow("players minus twenty digits") << "-" + twentyDigits() << 2 << 32 << 2;
}

void NumberReadingTest::typedTextBecomesSpinValue()
{
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QCOMPARE(::roundIntoRange(readLeadingNumber(text), minimum, maximum), value);
}

QTEST_APPLESS_MAIN(NumberReadingTest)
#include "tst_numberreading.moc"
