// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The test kit: every test's way to the window, its dialogs, the game, the
// master server and files; everything is in namespace testkit. A test of the
// rules links zarvo_testkit and includes this header: it links Qt Core and
// the rules alone. A widget test links zarvo_windowkit and includes
// tests/support/windowkit.h, which adds LauncherWindow and ModalAnswerer.
//
// LauncherWindow (launcherwindow.h, window kit): a Form1 over a registry
// file in a temporary directory. Call prepareEnvironment() in initTestCase(),
// then `QVERIFY(window.open(rows))` or `window.openWithBytes(bytes)` (create()
// and show() apart, to touch the window before it is shown; setJoinRequest()
// before them hands it a join link as start-up does);
// `window->TextName` (or `window.form()`) reaches the controls through the form
// (app/form1ui.h, whose tables give the lists' columns), `window.get()` the
// window itself, and veltroEdition(), serverRecords(), isServerSelected() and
// findVersionExe() what it keeps besides its controls. chooseTab(), rows() and setRows() for the Game
// Versions list; status(), clickRefresh() (which waits for the refresh's
// outcome; isWaitingForDirectory() tells whether another refresh, or the
// question for a join link's server, is still out), sortedServerRows(),
// clickServer() and addServerRow() for the server list, whose rows
// serverNameOf() and shownVersionOf() read; close() as the player does,
// reset() in cleanup(). typeInto(), clickOption(), clickRow(), clickItem()
// and focusedControlName() for the controls. path() names a file in the
// window's temporary directory, where the window also keeps its last server
// list (cache/zarvo-launcher/last-list); setMasterHost() or
// setMasterServers() choose the masters the next window asks.
//
// ModalAnswerer (modalanswerer.h, window kit): while it lives, presses a
// button on every message box and notes what each showed (messages()); other
// dialogs go to a handler.
//
// RecordingGame (recordinggame.h): writeScript() puts a stand-in game where
// the registry points, records() tells what each start delivered;
// zombieChildren() finds starts that were never reaped.
//
// MasterEmulator (masteremulator.h): zarvo-master-emu on a free loopback
// address it picks at its first start() and keeps (host(), to hand to
// LauncherWindow), with the game servers asked for (each with its players,
// "CLIENTS/MAX", or the players getstatus names, and how it answers
// getstatus, when given); joinTarget() gives a server's "ADDRESS:PORT";
// fillServer() and freeSlot() fill a server and free a slot on it, and
// return once done. SilentMasterHost is a master where nothing listens.
//
// writeFile(), readFile() and folderEntries() (files.h): whole files, with
// their mode, and what a folder holds; copyBuiltProgram() puts a copy of the
// launcher where a test runs the real program, and
// lobbydirOnSystemLibraryPath() says whether a launcher could miss the library.
#pragma once

#include "tests/support/files.h"
#include "tests/support/masteremulator.h"
#include "tests/support/recordinggame.h"

#include <QCoreApplication>
#include <QTest>
