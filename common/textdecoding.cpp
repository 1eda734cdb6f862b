// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/textdecoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Windows-1252 from 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// unassigned there and keep their Latin-1 code points. Every other byte is
// the Latin-1 character of the same number.
constexpr char16_t Windows1252From80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar windows1252(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0 ? QChar(Windows1252From80[byte - 0x80]) : QChar(QLatin1Char(char(byte)));
}

// What a lead byte promises: the length of its sequence and the range of
// the byte after it. The narrower ranges after E0, ED, F0 and F4 keep out
// overlong forms, surrogates and code points beyond U+10FFFF.
struct Utf8Lead
{
    qsizetype length;
    uchar secondMin;
    uchar secondMax;
};

Utf8Lead utf8Lead(uchar byte)
{
    if (byte < 0x80)
        return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, 0x80, 0xBF};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool isContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at pos, or 0 when the byte
// there does not start one.
qsizetype utf8SequenceLength(QByteArrayView bytes, qsizetype pos)
{
    const Utf8Lead lead = utf8Lead(uchar(bytes[pos]));
    if (lead.length <= 1 || pos + lead.length > bytes.size())
        return lead.length == 1 ? 1 : 0;
    const uchar second = uchar(bytes[pos + 1]);
    if (second < lead.secondMin || second > lead.secondMax)
        return 0;
    for (qsizetype i = 2; i < lead.length; ++i) {
        if (!isContinuation(uchar(bytes[pos + i])))
            return 0;
    }
    return lead.length;
}

// Well-formed stretches are decoded whole, which keeps plain UTF-8 fast.
QString decodeMixed(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype stretch = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes, pos);
        if (length > 0) {
            pos += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(stretch, pos - stretch));
        text += windows1252(uchar(bytes[pos]));
        stretch = ++pos;
    }
    text += QString::fromUtf8(bytes.sliced(stretch));
    return text;
}

// The decoder passes a surrogate without its partner through; such a text
// has no UTF-8 form, so it would not survive a save. It becomes U+FFFD.
QString decodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

qsizetype utf8PrefixLength(QByteArrayView bytes, qsizetype limit)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype next = pos + std::max<qsizetype>(utf8SequenceLength(bytes, pos), 1);
        if (next > limit)
            break;
        pos = next;
    }
    return pos;
}

QString decodeUtf8OrWindows1252(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeMixed(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes.sliced(2), QStringConverter::Utf16BE);
    return decodeMixed(bytes);
}
