// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The test kit: every test's way to the window, its dialogs, the game, the
// master server and files. Link zarvo_testkit (a widget test also links
// launcher_core) and include this header; everything is in namespace testkit.
//
// LauncherWindow (launcherwindow.h): a Form1 over a registry file in a
// temporary directory. Call prepareEnvironment() in initTestCase(), then
// `QVERIFY(window.open(rows))` or `window.openWithBytes(bytes)` (create() and
// show() apart, to touch the window before it is shown); `window->TextName`
// reaches the controls. chooseTab(), rows() and setRows() for the Game
// Versions list; status(), clickRefresh(), sortedServerRows(),
// clickServer() and addServerRow() for the server list, whose rows
// serverNameOf() and shownVersionOf() read; close() as the player does,
// reset() in cleanup(). typeInto(), clickOption(), clickRow(), clickItem()
// and focusedControlName() for the controls. path() names a file in the
// window's temporary directory.
//
// ModalAnswerer (modalanswerer.h): while it lives, presses a button on every
// message box and notes what each showed (messages()); other dialogs go to a
// handler.
//
// RecordingGame (recordinggame.h): writeScript() puts a stand-in game where
// the registry points, records() tells what each start delivered;
// zombieChildren() finds starts that were never reaped.
//
// MasterEmulator (masteremulator.h): zarvo-master-emu on a free loopback
// address it picks at its first start() and keeps (host(), to hand to
// LauncherWindow), with the game servers asked for; joinTarget() gives a
// server's "ADDRESS:PORT".
//
// writeFile(), readFile() and folderEntries() (files.h): whole files, with
// their mode, and what a folder holds; copyBuiltProgram() puts a copy of the
// launcher where a test runs the real program.
#pragma once

#include "tests/support/files.h"
#include "tests/support/launcherwindow.h"
#include "tests/support/masteremulator.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/recordinggame.h"

#include <QApplication>
#include <QTest>
