// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The translations: which one the player's languages choose, that each is
// complete and keeps what the program fills in and the access keys, and that
// the window and the rules below it speak it once it is installed.
#include "app/translations.h"
#include "common/buildconfig.h"
#include "common/joinlink.h"
#include "common/programoptions.h"
#include "instance/instancechannel.h"
#include "launch/commandline.h"
#include "launch/gamecommand.h"
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace testkit;

// Checks how a language is chosen, then compares the texts the program produces with the .ts files
// of the source tree. Those files are parsed here, so the expected program texts are looked up and
// not written out in the tests. A test that installs a language first checks that
// installTranslations returns it, and only then opens the window or calls the rules whose messages
// it reads. The installed translation and the window outlive a single test, so cleanup undoes
// both. The tests of the choice itself work on fixed lists and install nothing.
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data: that one fills a table, and
    // the test then runs once for each row.
    void cLocaleKeepsTheEnglishTexts_data();
    void cLocaleKeepsTheEnglishTexts();
    void playersLanguagesChooseTheTranslation_data();
    void playersLanguagesChooseTheTranslation();
    void programCarriesEveryTranslation();
    void everyMessageIsTranslatedWhole_data();
    void everyMessageIsTranslatedWhole();
    void windowSpeaksTheLanguage_data();
    void windowSpeaksTheLanguage();
    void rulesSpeakTheLanguage_data();
    void rulesSpeakTheLanguage();
    void qtsOwnTextsFollow();

private:
    // Shared by the tests: one opens it, another only asks it for a path, and cleanup resets it.
    LauncherWindow window;
};

namespace {

// One message element of a .ts file. An empty type means that the translation is marked as
// finished.
struct Message
{
    // The context name that tr() and QCoreApplication::translate look the source text up under.
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete" or "vanished" for one not done
};

// Reads the messages of one language in file order. A file that cannot be opened gives an empty
// list, so a caller has to check for that before looping, or it would pass without comparing
// anything.
QList<Message> messagesOf(const QString &language)
{
    QFile file(QStringLiteral(ZARVO_TRANSLATIONS_DIR "/zarvo-launcher_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages in the file, so the last name read applies to
        // each message until the next one.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages.append({.context = context, .source = {}, .translation = {}, .type = {}});
        else if (xml.name() == u"source" && !messages.isEmpty())
            messages.last().source = xml.readElementText();
        else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attribute has to be read before the text: readElementText moves the reader on to
            // the end tag, where the attributes are gone.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

// Looks up the expected text by context and English source; the first match wins. The file is
// parsed again on each call. A source that is not found gives a text naming it, so the comparison
// fails with the missing message in its output.
QString translationOf(const QString &language, const char *context, const char *source)
{
    for (const Message &message : messagesOf(language)) {
        if (message.context == QLatin1String(context) && message.source == QLatin1String(source))
            return message.translation;
    }
    return QStringLiteral("<no translation of \"%1\">").arg(QLatin1String(source));
}

// What the program fills in (%1, %L2), sorted: a translation may reorder them.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%L?[0-9]+"));
    QStringList found;
    // Repeats are kept, so a translation that uses %1 twice where the English has it once does not
    // match. "%2 of %1" and "%1 of %2" both give %1, %2.
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// The access keys marked: a doubled ampersand shows one and marks none.
int accessKeyMarks(const QString &text)
{
    int marks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // An ampersand at the very end of the text has nothing to mark and does not count.
        if (i + 1 < text.size() && text[i + 1] != u'&')
            ++marks;
        // Steps over the character after the ampersand, so that a doubled one is taken as a pair.
        // In "Save && &Quit" the pair counts nothing and the Q counts one; without this step the
        // second half of the pair would be read as a mark on the blank.
        ++i;
    }
    return marks;
}

// The languages of the rule's table, whatever the program carries.
const QStringList Translated{QStringLiteral("de"), QStringLiteral("fr")};

// Makes one row for each language the program carries, so a new translation is tested without a
// change here.
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : translatedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

} // namespace

void TranslationsTest::initTestCase()
{
    prepareEnvironment();
}

// Runs after each test and each data row, also after a failed one. The window goes first, so it
// does not live through the change of language; the empty list then brings the English texts back
// for the next test.
void TranslationsTest::cleanup()
{
    window.reset();
    installTranslations({});
}

// The messages' locale decides whether the player's languages count at all:
// under C they do not, whatever LANGUAGE put first.
void TranslationsTest::cLocaleKeepsTheEnglishTexts_data()
{
    QTest::addColumn<QString>("messagesLocale");
    QTest::addColumn<bool>("languagesCount");

    QTest::newRow("C") << "C" << false;
    QTest::newRow("POSIX") << "POSIX" << false;
    QTest::newRow("C with a codeset") << "C.UTF-8" << false;
    // An empty locale name is treated like C.
    QTest::newRow("none set") << "" << false;
    QTest::newRow("German") << "de_DE.UTF-8" << true;
    QTest::newRow("French with a modifier") << "fr_FR@euro" << true;
    QTest::newRow("English") << "en_GB.UTF-8" << true;
    // Guards against a check that looks at the first letter alone.
    QTest::newRow("a name that starts with C") << "ca_ES.UTF-8" << true;
}

void TranslationsTest::cLocaleKeepsTheEnglishTexts()
{
    QFETCH(QString, messagesLocale);
    QFETCH(bool, languagesCount);
    const QStringList uiLanguages{QStringLiteral("de-DE"), QStringLiteral("de")};
    // When the languages count, the list has to come back unchanged and in the same order;
    // otherwise it is empty.
    QCOMPARE(playerLanguages(messagesLocale, uiLanguages), languagesCount ? uiLanguages : QStringList());
}

void TranslationsTest::playersLanguagesChooseTheTranslation_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("no language") << QStringList{} << "";
    QTest::newRow("German of Germany") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    // Nothing in this list equals "de", so the match has to come from the language part of
    // "de-AT".
    QTest::newRow("German of Austria, no bare language") << QStringList{"de-AT", "de-Latn-AT"} << "de";
    QTest::newRow("French of Canada") << QStringList{"fr-CA", "fr-Latn-CA"} << "fr";
    QTest::newRow("underscore form") << QStringList{"fr_BE"} << "fr";
    QTest::newRow("first translated wins") << QStringList{"fr", "de"} << "fr";
    QTest::newRow("untranslated before translated") << QStringList{"pt-BR", "pt", "de-DE"} << "de";
    // English needs no translation, so reaching it settles the choice even though "de" follows.
    QTest::newRow("English first ends the search") << QStringList{"en-GB", "en-Latn-GB", "de"} << "";
    QTest::newRow("English after a translation") << QStringList{"de", "en"} << "de";
    QTest::newRow("nothing translated") << QStringList{"es-ES", "it"} << "";
}

void TranslationsTest::playersLanguagesChooseTheTranslation()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    // An empty result stands for the English texts. The fixed table keeps these rows independent
    // of which translations are built in.
    QCOMPARE(translationLanguage(uiLanguages, Translated), chosen);
}

// Every translation in the source tree is built into the program.
void TranslationsTest::programCarriesEveryTranslation()
{
    QStringList files;
    // Cuts the language out of the file name: "zarvo-launcher_de.ts" gives "de.ts" after the first
    // underscore, then "de" before the first dot. A name such as "pt_BR" would stay whole, as the
    // first cut runs to the end.
    for (const QString &file : QDir(QStringLiteral(ZARVO_TRANSLATIONS_DIR)).entryList({QStringLiteral("*.ts")}))
        files << file.section(u'_', 1).section(u'.', 0, 0);
    QStringList carried = translatedLanguages();
    // entryList sorts by name by default, so the program's list is sorted too before the two are
    // compared.
    carried.sort();
    QVERIFY(!carried.isEmpty());
    QCOMPARE(carried, files);
}

void TranslationsTest::everyMessageIsTranslatedWhole_data()
{
    addLanguageRows();
}

// Every message of the file is finished and current, keeps what the program
// fills in, keeps an access key where the English has one, and is what the
// program, once the translation is installed, shows.
void TranslationsTest::everyMessageIsTranslatedWhole()
{
    QFETCH(QString, language);
    const QList<Message> messages = messagesOf(language);
    // Without this, a file that is missing or unreadable would leave the loop nothing to check and
    // the test would pass.
    QVERIFY(!messages.isEmpty());
    QCOMPARE(installTranslations({language}), language);
    // Faults are gathered and reported together at the end, so one run lists each broken message
    // instead of stopping at the first.
    QStringList faults;
    for (const Message &message : messages) {
        const QString where = message.context + QLatin1String(": \"") + message.source + u'"';
        if (!message.type.isEmpty() || message.translation.isEmpty())
            faults << where + QLatin1String(" is ") + (message.type.isEmpty() ? QStringLiteral("empty") : message.type);
        // lupdate puts a text whose context it could not tell in none, where
        // no tr() of the program looks.
        if (message.context.isEmpty())
            faults << where + QLatin1String(" has no context");
        if (placeholders(message.translation) != placeholders(message.source))
            faults << where + QLatin1String(" fills in ") + placeholders(message.translation).join(u',');
        // Only the number of marks is compared: a translation is free to put its access key on
        // another letter.
        if (accessKeyMarks(message.translation) != accessKeyMarks(message.source))
            faults << where + QLatin1String(" marks another number of access keys");
        // translate returns the source text when it finds no translation, so a message that is in
        // the .ts file but not in the installed translation shows up here as English.
        const QString shown = QCoreApplication::translate(qPrintable(message.context), qPrintable(message.source));
        if (shown != message.translation)
            faults << where + QLatin1String(" is shown as \"") + shown + u'"';
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TranslationsTest::windowSpeaksTheLanguage_data()
{
    addLanguageRows();
}

// The window made after the translation is installed: a tab, a group, a
// label, a button, a list's column and the window's title.
void TranslationsTest::windowSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QCOMPARE(installTranslations({language}), language);
    QVERIFY(window.open());
    // The window's texts are looked up under the context Form1.
    const auto expected = [&](const char *source) { return translationOf(language, "Form1", source); };
    QCOMPARE(window->TabStrip1->tabText(1), expected("Game Versions"));
    QCOMPARE(window->Frame1->title(), expected("Player Setup"));
    // text() returns the label with its ampersand, so the access key is compared as well.
    QCOMPARE(window->LabelJ2->text(), expected("Preferred CTF &Team:"));
    QCOMPARE(window->Command1->text(), expected("Play &Zarvo"));
    QCOMPARE(window->ListView2->headerItem()->text(2), expected("Executable Path"));
    QCOMPARE(window.get()->windowTitle(), expected("Zarvo Netgame Launcher"));
    QCOMPARE(window->ComboColour->currentText(), expected("Blue"));
    // The version is filled in after the lookup, because the .ts file holds the text with its %1.
    QCOMPARE(window->LabelVersion->text(), expected("Version %1").arg(QStringLiteral(ZARVO_VERSION)));
}

void TranslationsTest::rulesSpeakTheLanguage_data()
{
    addLanguageRows();
}

// The messages of the rules below the window, as the window shows them.
void TranslationsTest::rulesSpeakTheLanguage()
{
    QFETCH(QString, language);
    QCOMPARE(installTranslations({language}), language);

    // A path at which no file is created, so that the start is refused.
    const QString missing = window.path(QStringLiteral("missing-game"));
    const launch::GameCommand command = launch::gameCommand(missing, {}, launch::SearchPlaces::ofThisProgram());
    // get_if gives null when the result holds something other than the error; the check after it
    // then ends the test before the pointer is used. The cases below follow the same pattern.
    const auto *error = std::get_if<launch::LaunchError>(&command);
    QVERIFY(error);
    // The reason is a message of its own, translated separately and put into the outer one.
    // Passing both texts to one arg call fills them in a single pass, so a percent sign in the
    // path is not taken for a marker.
    QCOMPARE(error->message, translationOf(language, "GameStart", "The game could not be started:\n%1\n\n%2")
                                 .arg(missing, translationOf(language, "GameStart", "There is no such file.")));

    // The blank before the colon is what gets this address refused.
    const launch::JoinArgs join = launch::joinArgs({.server = QStringLiteral("10.0.0.1 :5029"), .team = {}});
    const auto *refusal = std::get_if<launch::Refusal>(&join);
    QVERIFY(refusal);
    QCOMPARE(refusal->message,
             translationOf(language, "GameCommandLine",
                           "The server address \"%1\" was refused because it contains %2. A server address "
                           "cannot hold blanks, tabs or double quotes, so the game was not started.")
                 .arg(QStringLiteral("10.0.0.1 :5029"), translationOf(language, "GameCommandLine", "a blank")));

    // A port with nothing before the colon, so the link names no host.
    const JoinReading link = readJoinRequest({.form = JoinRequest::Form::Link, .text = QStringLiteral("zarvo://:5029")});
    const auto *linkRefusal = std::get_if<JoinRefusal>(&link);
    QVERIFY(linkRefusal);
    QCOMPARE(linkRefusal->message, translationOf(language, "JoinLink", "The join link '%1' names no server: %2.")
                                       .arg(QStringLiteral("zarvo://:5029"),
                                            translationOf(language, "JoinLink", "it names no host")));

    // The first entry is the program's own name, as in argv; the value "-x" is refused for its
    // leading dash.
    const CommandLine read = readProgramOptions({QStringLiteral("zarvo-launcher"), QStringLiteral("--master=-x")});
    const auto *commandLineRefusal = std::get_if<CommandLineRefusal>(&read);
    QVERIFY(commandLineRefusal);
    // Three pieces are joined here: the translated name of the option, the value as it was typed,
    // and the translated reason.
    QCOMPARE(commandLineRefusal->message,
             translationOf(language, "ProgramOptions", "%1 names '%2', which is not a master server: %3.")
                 .arg(translationOf(language, "ProgramOptions", "The option '--master'"), QStringLiteral("-x"),
                      translationOf(language, "ProgramOptions", "a host cannot start with '-'")));

    // A relative directory is refused, and the reason carries it unchanged.
    const auto place = channelSocketPath(QStringLiteral("relative/runtime"));
    const auto *channelRefusal = std::get_if<ChannelRefusal>(&place);
    QVERIFY(channelRefusal);
    QCOMPARE(channelRefusal->reason,
             translationOf(language, "InstanceChannel",
                           "Each start opens a window of its own: the runtime directory %1 %2.")
                 .arg(QStringLiteral("relative/runtime"),
                      translationOf(language, "InstanceChannel", "is not an absolute path")));
}

// Qt's own texts, as the buttons of a message box, come in the same
// language where Qt's translations are installed.
void TranslationsTest::qtsOwnTextsFollow()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QLatin1String("/qtbase_de.qm")))
        QSKIP("Qt's translations (qt6-translations-l10n) are not installed here");
    // Read before German is installed, so that the last comparison can show that the removal
    // restores this very text.
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(installTranslations({QStringLiteral("de")}), QStringLiteral("de"));
    // Qt would answer with the English "Cancel" if its German file had not been loaded along with
    // the program's own.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    installTranslations({});
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), english);
}

// With Qt Widgets in use this macro creates a QApplication, which the window needs; a main without
// a GUI would not do.
QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
