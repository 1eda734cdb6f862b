// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The choices the game offers on its command line, each list once: the window
// fills its lists from these tables in this order, and the switch builders
// turn a list position or a text back into what the game reads.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace launch {

struct Character
{
    const char *name; // as the list shows it
    const char *skinId;
};

// Veltro editions offer every character; every other version the first
// ClassicCharacterCount of them.
inline constexpr std::array<Character, 12> Characters{{
    {"Comet", "COMET"},
    {"Wisp", "WISP"},
    {"Bramble", "BRAMBLE"},
    {"Umbra", "UMBRA"},
    {"Iron Bramble", "IRON_BRAMBLE"},
    {"Baron", "BARON"},
    {"Quill", "QUILL"},
    {"Rook", "ROOK"},
    {"Teal", "TEAL"},
    {"Lynx", "LYNX"},
    {"Kiri", "KIRI"},
    {"Nox", "NOX"},
}};
inline constexpr int ClassicCharacterCount = 3;
inline constexpr int StartCharacter = 0;

struct Colour
{
    const char *name;  // shown translated (context Form1); the game gets the number
    std::uint32_t rgb; // 0xRRGGBB, the square shown beside the name
    int number;        // what -color gives the game
};

inline constexpr std::array<Colour, 15> Colours{{
    {QT_TRANSLATE_NOOP("Form1", "Grey"), 0x808080, 1},
    {QT_TRANSLATE_NOOP("Form1", "Peach"), 0xFCD583, 2},
    {QT_TRANSLATE_NOOP("Form1", "Dark Red"), 0x800000, 3},
    {QT_TRANSLATE_NOOP("Form1", "Silver"), 0xC0C0C0, 4},
    {QT_TRANSLATE_NOOP("Form1", "Orange"), 0xFF8040, 5},
    {QT_TRANSLATE_NOOP("Form1", "Red"), 0xFF0000, 6},
    {QT_TRANSLATE_NOOP("Form1", "Blue"), 0x0000FF, 7},
    {QT_TRANSLATE_NOOP("Form1", "Dark Blue"), 0x000080, 8},
    {QT_TRANSLATE_NOOP("Form1", "Pink"), 0xA87CB1, 9},
    {QT_TRANSLATE_NOOP("Form1", "Beige"), 0xD6D7A8, 10},
    {QT_TRANSLATE_NOOP("Form1", "Purple"), 0xFF00FF, 11},
    {QT_TRANSLATE_NOOP("Form1", "Green"), 0x008000, 12},
    {QT_TRANSLATE_NOOP("Form1", "White"), 0xFFFFFF, 13},
    {QT_TRANSLATE_NOOP("Form1", "Black"), 0x000000, 14},
    {QT_TRANSLATE_NOOP("Form1", "Yellow"), 0xFFFF00, 15},
}};
inline constexpr int StartColour = 6; // "Blue"

// The team goes to the game as its name; the first one means no preference,
// so no team is asked for.
inline constexpr std::array<const char *, 3> Teams{"Either", "Red", "Blue"};
inline constexpr int EitherTeam = 0;

struct GameType
{
    const char *name;
    int number; // what -gametype gives the game
};

inline constexpr std::array<GameType, 6> GameTypes{{
    {"Match", 1},
    {"Tag", 3},
    {"Capture the Flag", 4},
    {"Chaos", 5},
    {"Race", 2},
    {"Co-op", 0},
}};
// Shown at start-up, and taken for a typed text that names no game type.
inline constexpr int StartGameType = 0;

} // namespace launch
