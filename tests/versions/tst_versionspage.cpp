// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Game Versions page of the real window, driven by mouse and keyboard:
// what the list and the boxes show, and what reaches versions.csv on closing.
#include "tests/support/windowkit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>
#include <sys/stat.h>

using namespace testkit;

namespace {

// Closing writes these bytes when the two default rows are untouched: fields in quotes, CRLF after
// each row. They have to match defaultVersionEntries() in text and order.
const QByteArray DefaultRowsBytes = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                                    "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";
// The first default row alone. One row instead of two tells a registry that was read from a fall
// back to the defaults.
const QByteArray OneRowBytes = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n";

// Same order as fields(), so that the two lists can be compared directly.
QList<QString> boxes(const Form1Ui &form)
{
    return {form.TextDisplayName->text(), form.TextVersionString->text(), form.TextExePath->text()};
}

QList<QString> fields(const VersionEntry &entry)
{
    return {entry.displayName, entry.versionString, entry.exePath};
}

// Gives -1 both for no selected row and for several, so a comparison with a position also proves
// that just one row is selected.
int selectedPosition(const Form1Ui &form)
{
    const QList<QTreeWidgetItem *> selected = form.ListView2->selectedItems();
    return selected.size() == 1 ? form.ListView2->indexOfTopLevelItem(selected.first()) : -1;
}

} // namespace

// The tests share one LauncherWindow and open it themselves. The rows are loaded while the window
// is created, so a test that needs a certain registry writes it before openWindow(); the save
// happens on closing, so the file is read after closeWindow().
class VersionsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startUpLoadsRowsAndClosingWritesThem_data();
    void startUpLoadsRowsAndClosingWritesThem();
    void selectingARowLoadsTheBoxesOnly();
    void boxesWriteThroughToTheSelectedRow();
    void withoutSelectedRowBoxesChangeNoRow();
    void addNewEntryAppendsAnEmptySelectedRow();
    void removeEntryRemovesSelectedAndSelectsFirst();
    void removingTheLastRowIsRefused();
    void browsePutsChosenPathIntoBoxAndRow_data();
    void browsePutsChosenPathIntoBoxAndRow();
    void nameWithQuotesAndCommasSurvivesReopening();
    void failedSaveIsReportedAndWindowStillCloses();
    void registryNotReadIsToldInTheWindowAndSetAsideOnClosing_data();
    void registryNotReadIsToldInTheWindowAndSetAsideOnClosing();
    void registryReadGivesNoMessage();

private:
    void openWindow();
    void closeWindow();

    // Stays usable after a close: tests still ask it for the registry path and the hidden window,
    // and can open it again.
    LauncherWindow window;
};

void VersionsPageTest::initTestCase()
{
    prepareEnvironment();
}

void VersionsPageTest::cleanup()
{
    // QTest calls this after each test function and each data row, also after a failed one, so no
    // window is carried over into the next.
    window.reset();
}

void VersionsPageTest::openWindow()
{
    window.create();
    QVERIFY(window.show());
    // Tab 1 holds the list and boxes that the tests click and type into, so it has to be in front
    // before they send input.
    window.chooseTab(1);
    QCOMPARE(window->TabStrip1->currentIndex(), 1);
}

void VersionsPageTest::closeWindow()
{
    QVERIFY(window.close());
}

void VersionsPageTest::startUpLoadsRowsAndClosingWritesThem_data()
{
    // Optional, so that a missing file (no value) and an empty file (a value of no bytes) are
    // separate cases.
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QList<VersionEntry>>("expected");
    QTest::addColumn<QByteArray>("saved");

    const QList<VersionEntry> defaults = defaultVersionEntries();
    QTest::newRow("no file") << std::optional<QByteArray>() << defaults << DefaultRowsBytes;
    QTest::newRow("empty file") << std::optional<QByteArray>("") << defaults << DefaultRowsBytes;
    // Two bare line ends are not an empty file: they load as one empty entry instead of the
    // defaults, and closing writes that entry as three empty quoted fields.
    QTest::newRow("only line ends") << std::optional<QByteArray>("\r\n\r\n") << QList{VersionEntry{}}
                                    << QByteArray("\"\",\"\",\"\"\r\n");
    QTest::newRow("one line") << std::optional(OneRowBytes) << QList{defaults.at(0)} << OneRowBytes;
    // Names are not keys: two identical lines load as two rows and are written back as two.
    QTest::newRow("same name twice")
        << std::optional(OneRowBytes + OneRowBytes) << QList{defaults.at(0), defaults.at(0)}
        << OneRowBytes + OneRowBytes;
}

void VersionsPageTest::startUpLoadsRowsAndClosingWritesThem()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QList<VersionEntry>, expected);
    QFETCH(QByteArray, saved);

    if (file)
        writeFile(window.registryPath(), *file);
    openWindow();
    // Checked before closing, so that a fault in loading is not mistaken for one in saving.
    QCOMPARE(window.rows(), expected);

    closeWindow();
    QCOMPARE(readFile(window.registryPath()), saved);
}

void VersionsPageTest::selectingARowLoadsTheBoxesOnly()
{
    openWindow();
    const QList<VersionEntry> before = window.rows();

    clickRow(window->ListView2, 1);
    QCOMPARE(selectedPosition(window.form()), 1);
    QCOMPARE(boxes(window.form()), fields(before.at(1)));

    // The arrow key moves from row 1 to row 0, which covers a change of selection without the
    // mouse.
    QTest::keyClick(window->ListView2, Qt::Key_Up);
    QCOMPARE(selectedPosition(window.form()), 0);
    QCOMPARE(boxes(window.form()), fields(before.at(0)));
    // Filling the boxes changes their text just as typing does, and that must not be written back
    // into the row being left or entered.
    QCOMPARE(window.rows(), before);
}

void VersionsPageTest::boxesWriteThroughToTheSelectedRow()
{
    openWindow();
    // Kept to show at the end that edits to row 0 do not reach its neighbour.
    const VersionEntry untouched = window.rows().at(1);
    clickRow(window->ListView2, 0);

    // The keys land behind the loaded text, so "Classic 2.10" becomes "Classic 2.10 LAN"; the row
    // is checked without leaving the box or closing.
    QTest::keyClicks(window->TextDisplayName, QStringLiteral(" LAN"));
    QCOMPARE(window.rows().at(0).displayName, QStringLiteral("Classic 2.10 LAN"));
    // An emptied box has to empty the field in the row too, not leave the old value there.
    typeInto(window->TextVersionString, QString());
    QCOMPARE(window.rows().at(0).versionString, QString());
    QTest::keyClicks(window->TextVersionString, QStringLiteral("3.18"));
    QTest::keyClicks(window->TextExePath, QStringLiteral(".bak"));

    const VersionEntry edited{.displayName = QStringLiteral("Classic 2.10 LAN"),
                              .versionString = QStringLiteral("3.18"),
                              .exePath = QStringLiteral("zarvowin.exe.bak")};
    QCOMPARE(window.rows(), (QList{edited, untouched}));
}

void VersionsPageTest::withoutSelectedRowBoxesChangeNoRow()
{
    openWindow();
    const QList<VersionEntry> before = window.rows();
    // Ctrl+click takes the selection off the row and leaves it the current one.
    clickRow(window->ListView2, 0);
    clickRow(window->ListView2, 0, Qt::ControlModifier);
    QCOMPARE(selectedPosition(window.form()), -1);
    // The row is still current though not selected. Without this the test could not tell code that
    // writes to the selected row from code that writes to the current one.
    QCOMPARE(window->ListView2->currentItem(), window->ListView2->topLevelItem(0));

    QTest::keyClicks(window->TextDisplayName, QStringLiteral("typed"));
    QCOMPARE(window->TextDisplayName->text(), before.at(0).displayName + QStringLiteral("typed"));
    QCOMPARE(window.rows(), before);

    // Remove Entry with no row selected removes none, then shows the first row.
    QTest::mouseClick(window->Command3, Qt::LeftButton);
    QCOMPARE(window.rows(), before);
    // Selecting the first row reloads the boxes, so the text typed without a row is gone.
    QCOMPARE(selectedPosition(window.form()), 0);
    QCOMPARE(boxes(window.form()), fields(before.at(0)));
}

void VersionsPageTest::addNewEntryAppendsAnEmptySelectedRow()
{
    openWindow();
    // Fills the boxes first, so that the empty boxes checked below come from the new row being
    // selected.
    clickRow(window->ListView2, 0);
    QTest::mouseClick(window->Command2, Qt::LeftButton);

    // Two default rows and the new one make three, so the new row is at position 2.
    QCOMPARE(window->ListView2->topLevelItemCount(), 3);
    QCOMPARE(selectedPosition(window.form()), 2);
    QCOMPARE(window.rows().at(2), VersionEntry{});
    QCOMPARE(boxes(window.form()), (QList<QString>{QString(), QString(), QString()}));
    QCOMPARE(focusedControlName(), QStringLiteral("TextDisplayName"));

    // One key at a time, with the row checked after each: the name goes from "v" to "v2" only if
    // the new row stays selected and the box keeps the focus and its text.
    QTest::keyClick(window->TextDisplayName, Qt::Key_V);
    QCOMPARE(window.rows().at(2).displayName, QStringLiteral("v"));
    QTest::keyClick(window->TextDisplayName, Qt::Key_2);
    QCOMPARE(window.rows().at(2).displayName, QStringLiteral("v2"));
    typeInto(window->TextDisplayName, QString());
    QCOMPARE(window.rows().at(2).displayName, QString());

    closeWindow();
    // An entry left empty is saved like the others, not dropped.
    QCOMPARE(readFile(window.registryPath()), DefaultRowsBytes + "\"\",\"\",\"\"\r\n");
}

void VersionsPageTest::removeEntryRemovesSelectedAndSelectsFirst()
{
    openWindow();
    // With a third row the middle one can be removed. Rows 0 and 2 remain, and selecting the first
    // differs from selecting the row that moved up into position 1.
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    QTest::keyClicks(window->TextDisplayName, QStringLiteral("Third"));
    const QList<VersionEntry> before = window.rows();

    clickRow(window->ListView2, 1);
    QTest::mouseClick(window->Command3, Qt::LeftButton);

    QCOMPARE(window.rows(), (QList{before.at(0), before.at(2)}));
    QCOMPARE(selectedPosition(window.form()), 0);
    QCOMPARE(boxes(window.form()), fields(before.at(0)));
}

void VersionsPageTest::removingTheLastRowIsRefused()
{
    writeFile(window.registryPath(), OneRowBytes);
    openWindow();
    clickRow(window->ListView2, 0);

    // Has to exist before the click: the message box is modal, so the click does not return until
    // something answers it.
    const ModalAnswerer answerer;
    QTest::mouseClick(window->Command3, Qt::LeftButton);

    QCOMPARE(answerer.messages().size(), 1);
    const SeenMessage &shown = answerer.messages().first();
    QCOMPARE(shown.title, QStringLiteral("ZarvoMSLaunch"));
    QCOMPARE(shown.text, QStringLiteral("There must be at least one entry in the list."));
    QCOMPARE(shown.format, Qt::PlainText);
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The refusal has to leave the row in place, not just show the message.
    QCOMPARE(window.rows(), QList{defaultVersionEntries().at(0)});
}

void VersionsPageTest::browsePutsChosenPathIntoBoxAndRow_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void VersionsPageTest::browsePutsChosenPathIntoBoxAndRow()
{
    QFETCH(bool, choose);

    const QString game = window.path(QStringLiteral("zarvo-lan.exe"));
    writeFile(game, "game");
    // A file that the *.exe filter has to hide; without it the listing would look the same
    // unfiltered.
    writeFile(window.path(QStringLiteral("notes.txt")), "notes");
    openWindow();
    clickRow(window->ListView2, 1);
    const QList<VersionEntry> before = window.rows();

    QStringList filterTexts;
    QStringList listed;
    // Starts as a mode other than the expected one, so the check fails if the handler never
    // reaches the file dialog.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool listingReady = false;
    // Runs while the click on Command4 is still waiting for the dialog. It records what it sees
    // and closes the dialog on each path; the checks come after the click.
    const ModalAnswerer answerer([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            dialog->reject();
            return;
        }
        mode = files->fileMode();
        // These object names belong to Qt's own dialog widget. A lookup can give null, so each
        // result is tested before use.
        const auto *filters = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; filters && i < filters->count(); ++i)
            filterTexts << filters->itemText(i);
        files->setDirectory(window.path());
        const auto *view = files->findChild<QListView *>(QStringLiteral("listView"));
        // The dialog's file model reads the folder in the background, so the rows appear some time
        // after setDirectory().
        listingReady = QTest::qWaitFor([&] { return view && view->model()->rowCount(view->rootIndex()) > 0; });
        for (int i = 0; view && i < view->model()->rowCount(view->rootIndex()); ++i)
            listed << view->model()->index(i, 0, view->rootIndex()).data().toString();
        auto *fileName = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // If the name field is missing the dialog is rejected, so the click still returns and the
        // path check fails instead of the test hanging.
        if (choose && fileName) {
            QTest::keyClicks(fileName, game);
            QTest::keyClick(fileName, Qt::Key_Return);
        } else {
            files->reject();
        }
    });
    QTest::mouseClick(window->Command4, Qt::LeftButton);

    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(filterTexts, (QStringList{QStringLiteral("Executable Files (*.exe)"), QStringLiteral("All Files")}));
    QVERIFY(listingReady);
    QCOMPARE(listed, QStringList{QStringLiteral("zarvo-lan.exe")});
    // After a cancel the expected rows are the old ones; after a choice only the path of row 1
    // differs.
    QList<VersionEntry> expected = before;
    if (choose)
        expected[1].exePath = game;
    QCOMPARE(window->TextExePath->text(), expected.at(1).exePath);
    QCOMPARE(window.rows(), expected);
}

void VersionsPageTest::nameWithQuotesAndCommasSurvivesReopening()
{
    // Holds quotes and a comma side by side, which resembles the end of one quoted field and the
    // start of the next, so it survives only if writing and reading agree on escaping.
    const QString name = QStringLiteral("Ann \"Ace\", \"Jr.\"");
    openWindow();
    clickRow(window->ListView2, 0);
    typeInto(window->TextDisplayName, QString());
    QTest::keyClicks(window->TextDisplayName, name);
    const QList<VersionEntry> edited = window.rows();
    QCOMPARE(edited.at(0).displayName, name);
    closeWindow();

    // The second window gets its rows from the file that the first one wrote on closing.
    openWindow();
    QCOMPARE(window.rows(), edited);
}

void VersionsPageTest::failedSaveIsReportedAndWindowStillCloses()
{
    // A name at the length limit leaves no room for the temporary file the
    // save writes beside it, so the save fails even where permissions do not
    // bind. Its markup is shown as it is, never drawn.
    window.setRegistryFileName(QStringLiteral("<b>") + QString(247, u'v'));
    // The name has 3 + 247 = 250 characters, so this direct write fits the usual limit of 255,
    // while a temporary name more than five characters longer does not.
    writeFile(window.registryPath(), OneRowBytes);
    openWindow();
    // Makes the rows differ from the file, so that finding OneRowBytes at the end shows that the
    // old content was kept.
    QTest::mouseClick(window->Command2, Qt::LeftButton);

    const ModalAnswerer answerer;
    closeWindow();

    QCOMPARE(answerer.messages().size(), 1);
    const SeenMessage &shown = answerer.messages().first();
    QCOMPARE(shown.title, QStringLiteral("ZarvoMSLaunch"));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QVERIFY2(shown.text.contains(window.registryPath()), qPrintable(shown.text));
    // Ties the failure to the long name, so that a save failing for another reason does not pass.
    QVERIFY2(shown.text.contains(qt_error_string(ENAMETOOLONG)), qPrintable(shown.text));
    QCOMPARE(shown.format, Qt::PlainText);
    QVERIFY(!window.get()->isVisible());
    QCOMPARE(readFile(window.registryPath()), OneRowBytes);
}

void VersionsPageTest::registryNotReadIsToldInTheWindowAndSetAsideOnClosing_data()
{
    // The first column picks what is put at the registry path; the second is text expected in both
    // the logged warning and the message box.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");

    // A named pipe would block a reader for ever.
    QTest::newRow("named pipe") << "named pipe" << "it leads to a named pipe, not a regular file";
    QTest::newRow("folder") << "folder" << "it leads to a folder, not a regular file";
    QTest::newRow("file larger than the limit") << "large file" << "it is larger than 262144 bytes";
    QTest::newRow("file that cannot be read") << "unreadable file" << "no permission to read it";
    // Still never read, so not saved over.
    QTest::newRow("named pipe, a file by the time the window closes")
        << "named pipe, then a file" << "it leads to a named pipe, not a regular file";
}

// The window starts with the default rows and, once shown, says in a box
// which file was not read, why, and what closing does with it; closing moves
// it out of the way, says so, and writes the registry in its place.
void VersionsPageTest::registryNotReadIsToldInTheWindowAndSetAsideOnClosing()
{
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    const QString registry = window.registryPath();
    if (entry.startsWith(QLatin1String("named pipe"))) {
        QCOMPARE(::mkfifo(QFile::encodeName(registry).constData(), 0600), 0);
    } else if (entry == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(registry));
    } else if (entry == QLatin1String("large file")) {
        // One row is 41 bytes, so 7000 of them make 287000, above the limit of 262144.
        writeFile(registry, OneRowBytes.repeated(7000));
    } else {
        // Written without any permissions. A user such as root can open it all the same, and then
        // the case cannot be set up and is skipped.
        writeFile(registry, OneRowBytes, QFileDevice::Permissions());
        if (QFile(registry).open(QIODevice::ReadOnly))
            QSKIP("running with permissions that ignore an unreadable file");
    }
    // Noted now because closing moves the entry; the entry set aside is compared with it to show
    // that the folder itself was moved.
    const bool folder = QFileInfo(registry).isDir();
    const QString aside = registry + QStringLiteral(".unread-1");
    // Registered before the window is created, since the warning is logged while the registry is
    // read. QTest also fails the test if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(reason)));
    {
        // The box may take the activation from the window, so the window is
        // shown without waiting for it to become active.
        const ModalAnswerer answerer;
        window.create();
        // Taken before the window is shown, so that a later change of the status text can be seen.
        const QString startText = window.status();
        window.get()->show();
        QCOMPARE(window.rows(), defaultVersionEntries());
        // The box appears once events are processed after show(), so the test waits for it.
        QTRY_COMPARE(answerer.messages().size(), 1);
        QTRY_VERIFY(window.status() != startText);
        const SeenMessage &shown = answerer.messages().first();
        QCOMPARE(shown.title, QStringLiteral("ZarvoMSLaunch"));
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.format, Qt::PlainText);
        for (const QString &part : {registry + QLatin1Char(':'), reason, QStringLiteral("renamed to ") + aside})
            QVERIFY2(shown.text.contains(part), qPrintable(shown.text));
    }
    // Swaps the pipe for a readable file while the window is open. The rows still come from the
    // defaults, so closing has to set this file aside too.
    if (entry.endsWith(QLatin1String("then a file"))) {
        QVERIFY(QFile::remove(registry));
        writeFile(registry, OneRowBytes);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("set aside as .*")
                                                          + QRegularExpression::escape(aside)));
    closeWindow();
    // The defaults now stand at the registry path, also where a good file had appeared there
    // meanwhile.
    QCOMPARE(readFile(registry), DefaultRowsBytes);
    QVERIFY(QFileInfo::exists(aside));
    QCOMPARE(QFileInfo(aside).isDir(), folder);
    if (entry.endsWith(QLatin1String("then a file")))
        QCOMPARE(readFile(aside), OneRowBytes);
}

// A registry that is read gives no message.
void VersionsPageTest::registryReadGivesNoMessage()
{
    writeFile(window.registryPath(), OneRowBytes);
    // Made before opening, so that it would count a dialog on start-up as well as one on closing.
    const ModalAnswerer answerer;
    openWindow();
    QCOMPARE(window.rows(), QList{defaultVersionEntries().first()});
    closeWindow();
    QCOMPARE(answerer.answered(), 0);
}

// Unlike QTEST_GUILESS_MAIN, this sets up the application object that widgets need.
QTEST_MAIN(VersionsPageTest)
#include "tst_versionspage.moc"
