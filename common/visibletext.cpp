// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/visibletext.h"

namespace {

constexpr char16_t ControlPictures = 0x2400;
// DEL lies outside the run that maps by offset: 0x2400 + 0x7F would give U+247F.
constexpr char16_t DeletePicture = 0x2421;
constexpr qsizetype LongestShownText = 60;

QChar visible(QChar c)
{
    const char16_t code = c.unicode();
    // Adding the code keeps the order of the pictures, so escape, 0x1B, becomes U+241B.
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
    // One unit in gives one unit out, so this size is exact.
    shown.reserve(text.size());
    for (const QChar c : text)
        shown += keepLayout && (c == u'\n' || c == u'\t') ? c : visible(c);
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
    // The early return above keeps this index in range: the text has at least 61 units here.
    if (text[cut].isLowSurrogate())
        --cut;
    // Both values go in with one arg call, so a "%2" inside the outside text is not taken for a
    // place marker. The count is in UTF-16 units.
    return QStringLiteral("%1... (%2 characters)").arg(visibleText(text.first(cut)), QString::number(text.size()));
}
