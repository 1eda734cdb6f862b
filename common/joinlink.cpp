// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/joinlink.h"

#include <QCoreApplication>
#include <QStringView>

#include <optional>

namespace {

// The context the refusals are translated in.
struct JoinText
{
    Q_DECLARE_TR_FUNCTIONS(JoinLink)
};

const QString LinkScheme = QStringLiteral("zarvo:");
const QString LinkStart = QStringLiteral("zarvo://");
constexpr int MaxPortDigits = 5;
// A link's own characters besides the host: its start, ":", the port's
// digits and one closing '/'.
constexpr int MaxLinkLength = 8 + MaxHostNameLength + 1 + MaxPortDigits + 1;
// This comes to 253 + 1 + 5 = 259 characters; a link may have 268, with its start and its closing
// '/'.
constexpr int MaxAddressLength = MaxHostNameLength + 1 + MaxPortDigits;

// The ':' matters here because readHostPort splits at the last one: "a:b:80" arrives as the host
// "a:b" and is refused.
const QString HostDelimiters = QStringLiteral("/?#@:[]\\%");

// Format characters include the zero-width ones and those that turn the writing direction, which a
// reader would not see in a host.
bool isControlOrFormat(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

JoinRefusal refusal(const JoinRequest &request, const QString &reason)
{
    const QString named = readableExcerpt(request.text);
    const QString message = request.form == JoinRequest::Form::Link
        ? JoinText::tr("The join link '%1' names no server: %2.")
        : JoinText::tr("The server address '%1' after --connect names no server: %2.");
    // Both values go into a single arg call, so a "%2" inside the quoted text stays as it is and
    // is not filled with the reason.
    return {message.arg(named, reason)};
}

// Why the host cannot be one, or nothing when it can.
std::optional<QString> hostFault(QStringView host)
{
    if (host.isEmpty())
        return JoinText::tr("it names no host");
    if (host.size() > MaxHostNameLength)
        return JoinText::tr("the host is longer than a host name can be");
    for (const QChar c : host) {
        if (c.isSpace() || isControlOrFormat(c))
            return JoinText::tr("the host holds a blank or a control character");
    }
    if (host.startsWith(u'-'))
        return JoinText::tr("the host starts with '-'");
    for (const QChar c : host) {
        if (HostDelimiters.contains(c))
            return JoinText::tr("the host holds '%1', which no host name holds").arg(c);
    }
    return std::nullopt;
}

} // namespace

bool isJoinLink(const QString &argument)
{
    // This asks for less than readJoinRequest does: "zarvo:host:80" counts as a link here and is
    // refused there for its missing "//".
    return argument.startsWith(LinkScheme, Qt::CaseInsensitive);
}

JoinReading readJoinRequest(const JoinRequest &request)
{
    const bool link = request.form == JoinRequest::Form::Link;
    if (request.text.size() > (link ? MaxLinkLength : MaxAddressLength))
        return refusal(request, JoinText::tr("it is longer than a host name and a port can be"));
    QStringView address(request.text);
    if (link) {
        if (!address.startsWith(LinkStart, Qt::CaseInsensitive))
            return refusal(request, JoinText::tr("it does not start with zarvo://"));
        address = address.sliced(LinkStart.size());
        if (address.endsWith(u'/'))
            address.chop(1);
    }
    if (address.isEmpty())
        return refusal(request, JoinText::tr("it names no host"));
    // With no default port set, the text must give one. With ipv6 left off, "[::1]:80" is split
    // like a name and hostFault refuses the '['.
    const HostPortReading read = readHostPort(address, {.hostFault = hostFault});
    if (const auto *fault = std::get_if<QString>(&read))
        return refusal(request, *fault);
    return std::get<HostPort>(read);
}

QString readableExcerpt(const QString &text, int limit)
{
    QString readable;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        QString piece = c;
        if (isControlOrFormat(c))
            piece = c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                        : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            piece += text[i + 1];
        // A piece goes in whole or not at all, so the cut splits neither an escape nor a surrogate
        // pair. At the limit of 80, an escape of 4 after 78 characters is left out.
        if (readable.size() + piece.size() > limit)
            break;
        readable += piece;
        // A pair was copied in one piece, so its second half is skipped here.
        i += piece.size() == 2 && c.isHighSurrogate() ? 1 : 0;
    }
    // Only the break leaves i short of the end, so the ellipsis marks a cut; it comes on top of
    // the limit.
    if (i < text.size())
        readable += QChar(0x2026);
    return readable;
}
