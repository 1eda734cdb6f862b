// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "common/hostport.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>

namespace {

// The context the refusals are translated in.
struct HostPortText
{
    Q_DECLARE_TR_FUNCTIONS(HostPort)
};

constexpr qsizetype MaxPortDigits = 5;

QString portFault()
{
    return HostPortText::tr("the port must be a number from 1 to 65535");
}

// Reads the whole text as a port or gives the refusal to show; the checks run in an order that
// leaves toInt nothing it could fail on.
std::variant<std::uint16_t, QString> readPort(QStringView text)
{
    // all_of is true of an empty text, so emptiness is asked first. The range '0' to '9' shuts out
    // signs, blanks and the digits of other scripts.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return portFault();
    // A lone "0" is out of range; "080" is refused for its leading zero instead.
    if (text.front() == u'0')
        return text.size() == 1 ? portFault() : HostPortText::tr("a port with a leading zero is not taken");
    // At most five digits go on, so the value is 99999 at the highest and fits an int.
    if (text.size() > MaxPortDigits)
        return portFault();
    const int value = text.toInt();
    if (value > 65535)
        return portFault();
    return static_cast<std::uint16_t>(value);
}

// An absent port and an empty one differ: nullopt takes the default port, while the empty text
// after "host:" goes to readPort and is refused. The default is dereferenced unchecked, so a
// caller must make sure it is set before passing nullopt.
HostPortReading withPort(const QString &host, std::optional<QStringView> port, const HostPortRules &rules)
{
    if (!port)
        return HostPort{.host = host, .port = *rules.defaultPort};
    const auto number = readPort(*port);
    if (const auto *fault = std::get_if<QString>(&number))
        return *fault;
    return HostPort{.host = host, .port = std::get<std::uint16_t>(number)};
}

HostPortReading bracketed(QStringView text, const HostPortRules &rules)
{
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return HostPortText::tr("the '[' has no ']'");
    // In "[::1]:80" the ']' is at 4, so the address is the 3 characters from 1, "::1", and the
    // rest is ":80".
    const QStringView address = text.sliced(1, close - 1);
    const QStringView rest = text.sliced(close + 1);
    if (!rest.isEmpty() && !rest.startsWith(u':'))
        return HostPortText::tr("only ':' and a port may follow the ']'");
    if (address.isEmpty())
        return HostPortText::tr("the host is missing");
    if (!isIpv6Address(address))
        return HostPortText::tr("the brackets hold an IPv6 address");
    if (rest.isEmpty() && !rules.defaultPort)
        return HostPortText::tr("it names no port (HOST:PORT)");
    return withPort(address.toString(), rest.isEmpty() ? std::nullopt : std::optional(rest.sliced(1)), rules);
}

} // namespace

QString hostPortText(const HostPort &hostPort)
{
    const QString host = hostPort.host.contains(u':') ? u'[' + hostPort.host + u']' : hostPort.host;
    return host + u':' + QString::number(hostPort.port);
}

bool isIpv6Address(QStringView text)
{
    // The check also keeps a NUL from ending the C string early, which would let inet_pton judge
    // only the start of the text. An empty text passes it, but inet_pton refuses that.
    const auto addressCharacter = [](QChar c) { return QStringView(u"0123456789abcdefABCDEF:.").contains(c); };
    in6_addr address;
    return std::all_of(text.begin(), text.end(), addressCharacter)
           && inet_pton(AF_INET6, text.toLatin1().constData(), &address) == 1;
}

HostPortReading readHostPort(QStringView text, const HostPortRules &rules)
{
    if (rules.ipv6 && text.startsWith(u'['))
        return bracketed(text, rules);
    // With several colons and no brackets, the last group could be a port or a part of the
    // address, as in "::1:80". So such a text is taken only whole, as an address with the default
    // port.
    if (rules.ipv6 && text.count(u':') > 1) {
        if (rules.defaultPort && isIpv6Address(text))
            return HostPort{.host = text.toString(), .port = *rules.defaultPort};
        return HostPortText::tr("write an IPv6 address in brackets, as [2001:db8::1]:28910");
    }
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0 && !rules.defaultPort)
        return HostPortText::tr("it names no port (HOST:PORT)");
    const QStringView host = colon < 0 ? text : text.first(colon);
    // The host is judged before the port is read, so a text with both at fault is refused for its
    // host.
    if (rules.hostFault) {
        if (std::optional<QString> fault = rules.hostFault(host))
            return *fault;
    }
    return withPort(host.toString(), colon < 0 ? std::nullopt : std::optional(text.sliced(colon + 1)), rules);
}
