// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/visibletext.h"

namespace {

// A control below 0x20 has its picture at the same offset from here: tab, 0x09, becomes U+2409.
constexpr char16_t ControlPictures = 0x2400;
constexpr char16_t DeletePicture = 0x2421;
constexpr qsizetype LongestShownText = 60;

bool isFormatMark(char16_t code)
{
    return code == 0x061C || (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x2029)
           || (code >= 0x202A && code <= 0x202E) || code == 0x2060 || (code >= 0x2066 && code <= 0x2069)
           || code == 0xFEFF;
}

QString formatMark(char16_t code)
{
    // Padded to four digits, so 0x61C reads U+061C.
    return QStringLiteral("\u27e8U+%1\u27e9").arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

QChar visibleControl(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x20)
        return QChar(char16_t(ControlPictures + code));
    if (code == 0x7F)
        return QChar(DeletePicture);
    if (code >= 0x80 && code < 0xA0)
        return QChar::ReplacementCharacter;
    return c;
}

QString withVisibleControls(QStringView text, bool keepLayout)
{
    QString shown;
    // Only a first guess, since one format character grows to eight.
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Tested before `keepLayout`, so U+2028 and U+2029 are marked even where line feeds stay.
        if (isFormatMark(c.unicode()))
            shown += formatMark(c.unicode());
        else
            shown += keepLayout && (c == u'\n' || c == u'\t') ? c : visibleControl(c);
    }
    return shown;
}

} // namespace

QString visibleText(QStringView text)
{
    return withVisibleControls(text, false);
}

QString visibleLines(QStringView text)
{
    return withVisibleControls(text, true);
}

QString shownInMessage(QStringView text)
{
    if (text.size() <= LongestShownText)
        return visibleText(text);
    // Never between the two halves of a surrogate pair.
    qsizetype cut = LongestShownText;
    // `text[cut]` exists, as the text is longer than 60; a pair across units 59 and 60 is dropped
    // whole, leaving 59.
    if (text[cut].isLowSurrogate())
        --cut;
    // Cut before replacement, so marks may make the result longer than 60. Both values go into one
    // `arg` call, so a "%2" inside the text stays as it is.
    return QStringLiteral("%1... (%2 characters)").arg(visibleText(text.first(cut)), QString::number(text.size()));
}
