// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The window in the player's language: the launcher's own texts from the
// translations built into the program, Qt's standard buttons and dialogs
// from Qt's translations where they are installed. English is the language
// the texts are written in, and needs no translation.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The translation to show for the player's languages, best first as
// QLocale::uiLanguages() gives them ("de-AT" is looked up as de_AT, then de):
// the first of translated that one of them names, or an empty name for
// English. English, or the C locale, ends the search, so a player who put
// English first is never shown a language from further down the list.
QString translationLanguage(const QStringList &uiLanguages, const QStringList &translated);

// The languages the program carries a translation of its texts for.
QStringList translatedLanguages();

// The locale the C library takes the language of messages from: the first
// of LC_ALL, LC_MESSAGES and LANG that is set, empty when none is.
QString messagesLocale();

// The player's languages, best first: uiLanguages, or none where the
// messages' locale is C or POSIX or none is set. The C library ignores
// LANGUAGE there too, so LANG=C shows English in a session that sets it.
QStringList playerLanguages(const QString &messagesLocale, const QStringList &uiLanguages);

// Installs, for the whole application, the translations for the player's
// languages, in place of any an earlier call installed, and returns the
// language taken (empty for English). Texts made before the call stay as
// they were made.
QString installTranslations(const QStringList &uiLanguages = playerLanguages(messagesLocale(),
                                                                         QLocale::system().uiLanguages()));
