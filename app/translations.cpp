// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Where the build embeds the compiled translations, one file for each
// language: zarvo-launcher_de.qm.
const QString CatalogueFolder = QStringLiteral(":/i18n");
const QString CataloguePrefix = QStringLiteral("zarvo-launcher_");
const QString CatalogueSuffix = QStringLiteral(".qm");
// Marks the translators this file installed, so that a later call finds them.
const QString InstalledName = QStringLiteral("zarvo-launcher-translation");

// "de-Latn-AT" as de_Latn_AT, then as its language alone, de.
QStringList lookupNames(const QString &tag)
{
    QString name = tag;
    name.replace(u'-', u'_');
    const QString language = name.section(u'_', 0, 0).toLower();
    // The name keeps its own case while the language is lowered, so the last entry is lowercase in
    // either case. A bare "de" yields one entry, not the same name twice.
    return name == language ? QStringList{language} : QStringList{name, language};
}

bool isSourceLanguage(const QString &tag)
{
    // The last lookup name is the language alone, so en-GB, C and POSIX all count as English.
    const QString language = lookupNames(tag).constLast();
    return language == u"en" || language == u"c" || language == u"posix";
}

void removeInstalledTranslators()
{
    // The list is a copy, so deleting translators does not disturb the walk over the application's
    // children.
    const QList<QTranslator *> installed =
        QCoreApplication::instance()->findChildren<QTranslator *>(InstalledName, Qt::FindDirectChildrenOnly);
    for (QTranslator *translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool install(const QString &file, const QString &folder)
{
    // The parent and the name are what removeInstalledTranslators searches by, so the application
    // object must exist before this runs.
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(InstalledName);
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

QString messagesLocale()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QStringList playerLanguages(const QString &messagesLocale, const QStringList &uiLanguages)
{
    // Drops the encoding and the modifier: C.UTF-8 becomes C, and de_DE@euro becomes de_DE.
    const QString name = messagesLocale.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return {};
    return uiLanguages;
}

QString translationLanguage(const QStringList &uiLanguages, const QStringList &translated)
{
    for (const QString &tag : uiLanguages) {
        // With only de translated, the list fr, en, de gives English: fr matches nothing, and en
        // ends the search before de.
        if (isSourceLanguage(tag))
            return {};
        for (const QString &name : lookupNames(tag)) {
            if (translated.contains(name))
                return name;
        }
    }
    return {};
}

QStringList translatedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(CatalogueFolder).entryList({CataloguePrefix + u'*' + CatalogueSuffix});
    // For zarvo-launcher_de.qm, 20 characters less 15 of prefix and 3 of suffix leave the 2 of de.
    for (const QString &file : files)
        languages << file.mid(CataloguePrefix.size(), file.size() - CataloguePrefix.size() - CatalogueSuffix.size());
    return languages;
}

QString installTranslations(const QStringList &uiLanguages)
{
    // Comes before the choice, so that a change to English also drops the earlier translators.
    removeInstalledTranslators();
    const QString language = translationLanguage(uiLanguages, translatedLanguages());
    if (language.isEmpty() || !install(CataloguePrefix + language, CatalogueFolder))
        return {};
    // Qt's own texts (the buttons of a message box, the file dialog), from
    // Debian's qt6-translations-l10n when it is installed.
    install(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The result rests on the launcher's own catalogue alone; a missing Qt catalogue does not
    // change it.
    return language;
}
