// SPDX-License-Identifier: LGPL-2.1-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "lobbydir/protocol.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <cstring>
#include <utility>

namespace lobbydir {
namespace {

// The length is given explicitly because a view built from the bare literal would stop at the
// first NUL and hold four bytes instead of seven.
constexpr std::string_view kEndMark{"\\EOT\0\0\0", 7};
constexpr std::string_view kEndMarkStart = "\\EOT";
// The backslash must stay in this set: it separates the fields of an info string, so FindInfoValue
// would cut an echoed challenge at it and the comparison would fail.
constexpr std::string_view kChallengeExcluded = "\\/;\"%";

std::string_view AsText(Bytes bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::uint8_t ByteAt(std::string_view text, std::size_t index)
{
    // Plain char may be signed; without the cast a byte such as 0xE2 would turn negative and spoil
    // both the range tests and the shifts that use this.
    return static_cast<std::uint8_t>(text[index]);
}

// The end mark, or a copy of it cut off by the end of the datagram after "\EOT".
bool IsEndMark(std::string_view records)
{
    // With seven or more bytes left, all seven must match. A record that merely begins with "\EOT"
    // is an ordinary server at 69.79.84.x.
    if (records.size() >= kEndMark.size())
        return records.substr(0, kEndMark.size()) == kEndMark;
    return records.size() >= kEndMarkStart.size() && kEndMark.starts_with(records);
}

Endpoint DecodeRecord(std::string_view record)
{
    Endpoint server;
    // Byte 0 is the backslash, so the address starts at byte 1, high byte first. The caller has
    // checked that seven bytes are there. Port bytes 6D 38 give 0x6D38, which is 27960.
    for (std::size_t i = 1; i <= 4; ++i)
        server.address = (server.address << 8) | ByteAt(record, i);
    server.port = static_cast<std::uint16_t>((ByteAt(record, 5) << 8) | ByteAt(record, 6));
    return server;
}

// A count from an info string: plain decimal digits, capped at 255; anything else is 0.
std::uint8_t CountByte(std::optional<std::string_view> value)
{
    if (!value || value->empty())
        return 0;
    unsigned long long number = 0;
    const char* end = value->data() + value->size();
    const auto [stop, error] = std::from_chars(value->data(), end, number);
    // This comes before the range test because from_chars moves past all the digits even when the
    // number overflows. A huge number followed by a letter therefore gives 0, while the same
    // digits alone give 255, as "300" does. "-1" stops at its first character and gives 0.
    if (stop != end)
        return 0;
    if (error == std::errc::result_out_of_range || number > 255)
        return 255;
    return static_cast<std::uint8_t>(number);
}

bool IsContinuationByte(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence that `lead` starts and the range its second
// byte must lie in; the ranges leave out overlong forms, surrogates and
// code points beyond U+10FFFF. A length of 1 means no sequence.
struct Utf8Lead {
    std::size_t length = 1;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
};

Utf8Lead Utf8LeadOf(std::uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    // 0xED also lies in the general three-byte range below, so it has to be tested first or
    // surrogates would pass as valid.
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4};
    // ASCII ends up here, as do stray continuation bytes, 0xC0, 0xC1 and everything from 0xF5 up.
    return {};
}

// The length of the character at the start of `text`: a whole valid
// sequence, or 1 for a byte that does not start one.
std::size_t Utf8CharacterLength(std::string_view text)
{
    // `text` must not be empty. The size test that follows keeps the later reads in bounds. E2 82
    // AC gives 3, whereas E0 80 80 gives 1 because 0x80 is below the 0xA0 that E0 requires.
    const Utf8Lead lead = Utf8LeadOf(ByteAt(text, 0));
    if (lead.length > text.size())
        return 1;
    if (lead.length > 1 && (ByteAt(text, 1) < lead.secondLow || ByteAt(text, 1) > lead.secondHigh))
        return 1;
    for (std::size_t i = 2; i < lead.length; ++i) {
        if (!IsContinuationByte(ByteAt(text, i)))
            return 1;
    }
    return lead.length;
}

// A whole decimal number of `text` with nothing around it, or nothing.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text)
{
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars skips no spaces and takes no plus sign, and it takes a minus only for signed
    // types, so "-5" is a valid int but not a valid size_t.
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return number;
}

// Up to the first NUL, as a record's fields are.
std::string CutText(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    return std::string(text.substr(0, Utf8PrefixLength(text, kMaxStatusTextBytes)));
}

// One player line without its line feed: SCORE PING "NAME".
std::optional<StatusPlayer> ParsePlayerLine(std::string_view line)
{
    // Only the first two spaces split the line, so a name may hold spaces: `5 40 "A B"` gives
    // score 5, ping 40 and name A B.
    const std::size_t scoreEnd = line.find(' ');
    if (scoreEnd == std::string_view::npos)
        return std::nullopt;
    const std::size_t pingEnd = line.find(' ', scoreEnd + 1);
    if (pingEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view quoted = line.substr(pingEnd + 1);
    // The size test keeps a lone quote from serving as both the opening and the closing one, which
    // would make the `size() - 2` below wrap around.
    if (quoted.size() < 2 || !quoted.starts_with('"') || !quoted.ends_with('"'))
        return std::nullopt;
    const auto score = WholeNumber<int>(line.substr(0, scoreEnd));
    const auto ping = WholeNumber<int>(line.substr(scoreEnd + 1, pingEnd - scoreEnd - 1));
    // A score may be negative, a ping may not. Two spaces in a row leave an empty ping, which
    // WholeNumber refuses.
    if (!score || !ping || *ping < 0)
        return std::nullopt;
    return StatusPlayer{*score, *ping, CutText(quoted.substr(1, quoted.size() - 2))};
}

}  // namespace

std::uint64_t EndpointKey(const Endpoint& endpoint)
{
    return (std::uint64_t{endpoint.address} << 16) | endpoint.port;
}

bool CanAnswer(const Endpoint& endpoint)
{
    const std::uint32_t firstByte = endpoint.address >> 24;
    return firstByte != 0 && firstByte < 224;
}

std::string EndpointAddressText(const Endpoint& endpoint)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty())
            text += '.';
        text += std::to_string((endpoint.address >> shift) & 0xFF);
    }
    return text;
}

sockaddr_in SocketAddress(const Endpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

Endpoint EndpointOf(const sockaddr_in& address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

std::string BuildListQuery()
{
    return std::string(kPacketPrefix) + "getservers " + std::string(kGameName) + " "
        + std::to_string(kProtocol) + " empty full";
}

std::string BuildExtendedListQuery()
{
    return std::string(kPacketPrefix) + "getserversExt " + std::string(kGameName) + " "
        + std::to_string(kProtocol) + " empty full ipv4";
}

std::string BuildInfoQuery(std::string_view challenge)
{
    // The challenge goes in unchanged, and ParseInfoResponse later compares the echo byte for
    // byte, so the caller has to keep it until the answer arrives.
    return std::string(kPacketPrefix) + "getinfo " + std::string(challenge);
}

std::string BuildStatusQuery(std::string_view challenge)
{
    return std::string(kPacketPrefix) + "getstatus " + std::string(challenge);
}

bool IsChallengeCharacter(char c)
{
    return c >= 33 && c <= 126 && kChallengeExcluded.find(c) == std::string_view::npos;
}

std::string MakeChallenge(std::span<const std::uint8_t, kMaxChallengeLength + 1> random)
{
    // Trivially destructible: a refresh thread that the program abandons may
    // still draw a challenge while the program's static objects are destroyed.
    static const auto alphabet = [] {
        // 94 is the number of characters from 33 to 126. Five are excluded, so 89 slots are filled
        // and the rest stay NUL; the count is returned too so that indexing stays within the
        // filled part.
        std::array<char, 94> characters{};
        std::size_t count = 0;
        for (char c = 33; c <= 126; ++c) {
            if (IsChallengeCharacter(c))
                characters[count++] = c;
        }
        return std::pair{characters, count};
    }();
    const std::size_t spread = kMaxChallengeLength - kMinChallengeLength + 1;
    // The spread is 4, so a first byte of 6 gives 8 + 2 = 10 characters, taken from bytes 1 to 10.
    // The longest challenge, 11, uses the last of the 12 random bytes.
    const std::size_t length = kMinChallengeLength + random[0] % spread;
    std::string challenge(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        challenge[i] = alphabet.first[random[i + 1] % alphabet.second];
    return challenge;
}

ServerListCollector::Outcome ServerListCollector::Add(Bytes datagram)
{
    const std::string_view text = AsText(datagram);
    const bool extended = answers_ == Answers::PlainAndExtended && text.starts_with(kExtendedListResponseHeader);
    if (!extended && !text.starts_with(kListResponseHeader))
        return Outcome::Rejected;
    std::string_view records = text.substr(extended ? kExtendedListResponseHeader.size() : kListResponseHeader.size());
    while (!records.empty()) {
        // An IPv6 record has its own size, so it must be skipped whole for the next record to be
        // read at the right offset. In a plain answer a slash ends the reading.
        if (extended && records[0] == '/') {
            if (records.size() < kIPv6ListRecordSize)
                break;
            records.remove_prefix(kIPv6ListRecordSize);
            continue;
        }
        if (records[0] != '\\')
            break;
        // Tested before the size check, since a mark cut to four to six bytes would otherwise
        // count as a short record and leave the list incomplete.
        if (IsEndMark(records)) {
            complete_ = true;
            break;
        }
        if (records.size() < kListRecordSize)
            break;
        AddServer(DecodeRecord(records));
        records.remove_prefix(kListRecordSize);
    }
    // Accepted even if the reading stopped at a malformed record: servers read before it are kept,
    // and only Complete() tells whether the end mark was seen.
    return Outcome::Accepted;
}

void ServerListCollector::AddServer(const Endpoint& server)
{
    if (!CanAnswer(server) || server.port == 0)
        return;
    if (servers_.size() >= limit_) {
        // A server turned away here is not entered in `seen_`, which holds exactly the keys of
        // `servers_`. Repeats of a kept server add 0; a dropped one adds 1 each time it is listed.
        dropped_ += !seen_.contains(EndpointKey(server));
        return;
    }
    if (seen_.insert(EndpointKey(server)).second)
        servers_.push_back(server);
}

std::optional<std::string_view> FindInfoValue(std::string_view info, std::string_view key)
{
    if (!info.starts_with('\\'))
        return std::nullopt;
    info.remove_prefix(1);
    for (;;) {
        // Keys and values are walked in pairs, so a value that looks like a key is not mistaken
        // for one: in "\hostname\clients\clients\3" the key clients yields 3. The result points
        // into the caller's buffer and must not outlive it.
        const std::size_t keyEnd = info.find('\\');
        if (keyEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = info.substr(0, keyEnd);
        info.remove_prefix(keyEnd + 1);
        const std::size_t valueEnd = info.find('\\');
        if (name == key)
            return info.substr(0, valueEnd);
        if (valueEnd == std::string_view::npos)
            return std::nullopt;
        info.remove_prefix(valueEnd + 1);
    }
}

std::optional<std::string_view> InfoResponseText(Bytes datagram)
{
    const std::string_view text = AsText(datagram);
    if (!text.starts_with(kInfoResponseHeader))
        return std::nullopt;
    return text.substr(kInfoResponseHeader.size());
}

std::optional<ServerInfo> ParseInfoResponse(Bytes datagram, std::string_view challenge)
{
    const auto info = InfoResponseText(datagram);
    if (!info)
        return std::nullopt;
    const auto echoed = FindInfoValue(*info, "challenge");
    if (!echoed || *echoed != challenge)
        return std::nullopt;
    ServerInfo server;
    // The text is copied out of the datagram, so the result may outlive it. A missing key gives an
    // empty string, and lengths are not cut until WriteFieldText.
    server.name = FindInfoValue(*info, "hostname").value_or("");
    server.version = FindInfoValue(*info, "version").value_or("");
    server.map = FindInfoValue(*info, "mapname").value_or("");
    server.gametype = FindInfoValue(*info, "gametype").value_or("");
    server.clients = CountByte(FindInfoValue(*info, "clients"));
    server.maxClients = CountByte(FindInfoValue(*info, "sv_maxclients"));
    return server;
}

std::optional<ServerStatus> ParseStatusResponse(Bytes datagram, std::string_view challenge)
{
    std::string_view text = AsText(datagram);
    if (!text.starts_with(kStatusResponseHeader))
        return std::nullopt;
    text.remove_prefix(kStatusResponseHeader.size());
    const std::size_t infoEnd = text.find('\n');
    if (infoEnd == std::string_view::npos)
        return std::nullopt;
    const std::string_view info = text.substr(0, infoEnd);
    const auto echoed = FindInfoValue(info, "challenge");
    const auto clients = FindInfoValue(info, "clients");
    if (!echoed || *echoed != challenge || !clients)
        return std::nullopt;
    // Parsed strictly rather than with CountByte, whose cap at 255 and fallback to 0 would make
    // the comparison with the counted lines meaningless.
    const auto announced = WholeNumber<std::size_t>(*clients);
    if (!announced)
        return std::nullopt;
    ServerStatus status;
    status.name = CutText(FindInfoValue(info, "hostname").value_or(""));
    status.gametype = CutText(FindInfoValue(info, "gametype").value_or(""));
    status.maxClients = CountByte(FindInfoValue(info, "sv_maxclients"));
    text.remove_prefix(infoEnd + 1);
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos)
            return std::nullopt;
        auto player = ParsePlayerLine(text.substr(0, lineEnd));
        if (!player)
            return std::nullopt;
        // Lines past the cap are still parsed and counted, so a malformed one among them refuses
        // the whole answer.
        if (status.players.size() < kMaxStatusPlayers)
            status.players.push_back(std::move(*player));
        ++status.playerCount;
        text.remove_prefix(lineEnd + 1);
    }
    // Catches a datagram cut exactly between two lines, where each remaining line is well formed
    // but there are too few.
    if (status.playerCount != *announced)
        return std::nullopt;
    return status;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < text.size()) {
        // Each step is at least one byte, so the loop ends. With a limit of 4, two ASCII letters
        // and a three-byte character would need 5 bytes, so the result is 2.
        const std::size_t next = length + Utf8CharacterLength(text.substr(length));
        if (next > limit)
            break;
        length = next;
    }
    return length;
}

void WriteFieldText(std::span<char> field, std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    // The field must have room for at least the terminator, as size 0 would wrap here. Bytes after
    // the terminator are left as they were.
    const std::size_t length = Utf8PrefixLength(text, field.size() - 1);
    std::memcpy(field.data(), text.data(), length);
    field[length] = '\0';
}

void FillRecord(ServerEntry& record, const Endpoint& server, const ServerInfo& info,
    std::uint32_t roundTripMs)
{
    WriteFieldText(record.Address, EndpointAddressText(server));
    WriteFieldText(record.Port, std::to_string(server.port));
    WriteFieldText(record.Name, info.name);
    WriteFieldText(record.Version, info.version);
    // Capped to fit the two bytes below, low byte first: 300 ms is 0x012C, stored as 2C 01, and
    // 70000 ms is stored as FF FF.
    const std::uint32_t roundTrip = roundTripMs > 0xFFFF ? 0xFFFF : roundTripMs;
    record.Extra[0] = info.clients;
    record.Extra[1] = info.maxClients;
    record.Extra[2] = static_cast<unsigned char>(roundTrip & 0xFF);
    record.Extra[3] = static_cast<unsigned char>(roundTrip >> 8);
}

}  // namespace lobbydir
