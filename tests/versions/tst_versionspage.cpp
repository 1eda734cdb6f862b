// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Game Versions page of the real window, driven by mouse and keyboard:
// what the list and the boxes show, and what reaches versions.csv on closing.
#include "app/form1.h"
#include "tests/versions/registryfiles.h"
#include "versions/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

const QByteArray DefaultRowsBytes = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n"
                                    "\"Veltro Beta 6\",\"3.17.33\",\"ZarvoVeltro.exe\"\r\n";
const QByteArray OneRowBytes = "\"Classic 2.10\",\"3.17.40\",\"zarvowin.exe\"\r\n";

QList<VersionEntry> rows(const Form1 &form)
{
    return form.versionEntries();
}

QList<QString> boxes(const Form1 &form)
{
    return {form.TextDisplayName->text(), form.TextVersionString->text(), form.TextExePath->text()};
}

QList<QString> fields(const VersionEntry &entry)
{
    return {entry.displayName, entry.versionString, entry.exePath};
}

int selectedPosition(const Form1 &form)
{
    const QList<QTreeWidgetItem *> selected = form.ListView2->selectedItems();
    return selected.size() == 1 ? form.ListView2->indexOfTopLevelItem(selected.first()) : -1;
}

void clickRow(Form1 &form, int position, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidget *list = form.ListView2;
    const QRect place = list->visualItemRect(list->topLevelItem(position));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place.center());
}

void clearBox(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Waits for the next modal dialog and hands it to answer, which closes it.
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(QDialog *)> answer)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, answer] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                poll.stop();
                answered = true;
                answer(dialog);
            }
        });
        poll.start(10);
    }

    bool answered = false;

private:
    QTimer poll;
};

struct ShownMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Notes what the next message box shows and presses its OK button.
std::function<void(QDialog *)> pressOk(ShownMessage &shown)
{
    return [&shown](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            dialog->reject();
            return;
        }
        shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->done(QMessageBox::Cancel);
    };
}

} // namespace

class VersionsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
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

private:
    void openWindow();
    void closeWindow();

    std::unique_ptr<QTemporaryDir> dir;
    QString registry;
    std::unique_ptr<Form1> form;
};

void VersionsPageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Nothing listens there, so the refresh on showing the window fails fast.
    qputenv("ZARVO_MASTER_HOST", "127.0.0.254");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void VersionsPageTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    registry = dir->filePath(QStringLiteral("versions.csv"));
}

void VersionsPageTest::cleanup()
{
    form.reset();
    dir.reset();
}

void VersionsPageTest::openWindow()
{
    form = std::make_unique<Form1>(registry);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Lets the refresh that the first activation queues run before the page is used.
    QCoreApplication::processEvents();
    QTabBar *tabs = form->TabStrip1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(form->TabStrip1->currentIndex(), 1);
}

void VersionsPageTest::closeWindow()
{
    QVERIFY(form->close());
}

void VersionsPageTest::startUpLoadsRowsAndClosingWritesThem_data()
{
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QList<VersionEntry>>("expected");
    QTest::addColumn<QByteArray>("saved");

    const QList<VersionEntry> defaults = defaultVersionEntries();
    QTest::newRow("no file") << std::optional<QByteArray>() << defaults << DefaultRowsBytes;
    QTest::newRow("empty file") << std::optional<QByteArray>("") << defaults << DefaultRowsBytes;
    QTest::newRow("only line ends") << std::optional<QByteArray>("\r\n\r\n") << QList{VersionEntry{}}
                                    << QByteArray("\"\",\"\",\"\"\r\n");
    QTest::newRow("one line") << std::optional(OneRowBytes) << QList{defaults.at(0)} << OneRowBytes;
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
        writeFile(registry, *file);
    openWindow();
    QCOMPARE(rows(*form), expected);

    closeWindow();
    QCOMPARE(contents(registry), saved);
}

void VersionsPageTest::selectingARowLoadsTheBoxesOnly()
{
    openWindow();
    const QList<VersionEntry> before = rows(*form);

    clickRow(*form, 1);
    QCOMPARE(selectedPosition(*form), 1);
    QCOMPARE(boxes(*form), fields(before.at(1)));

    QTest::keyClick(form->ListView2, Qt::Key_Up);
    QCOMPARE(selectedPosition(*form), 0);
    QCOMPARE(boxes(*form), fields(before.at(0)));
    QCOMPARE(rows(*form), before);
}

void VersionsPageTest::boxesWriteThroughToTheSelectedRow()
{
    openWindow();
    const VersionEntry untouched = rows(*form).at(1);
    clickRow(*form, 0);

    QTest::keyClicks(form->TextDisplayName, QStringLiteral(" LAN"));
    QCOMPARE(rows(*form).at(0).displayName, QStringLiteral("Classic 2.10 LAN"));
    clearBox(form->TextVersionString);
    QCOMPARE(rows(*form).at(0).versionString, QString());
    QTest::keyClicks(form->TextVersionString, QStringLiteral("3.18"));
    QTest::keyClicks(form->TextExePath, QStringLiteral(".bak"));

    const VersionEntry edited{.displayName = QStringLiteral("Classic 2.10 LAN"),
                              .versionString = QStringLiteral("3.18"),
                              .exePath = QStringLiteral("zarvowin.exe.bak")};
    QCOMPARE(rows(*form), (QList{edited, untouched}));
}

void VersionsPageTest::withoutSelectedRowBoxesChangeNoRow()
{
    openWindow();
    const QList<VersionEntry> before = rows(*form);
    // Ctrl+click takes the selection off the row and leaves it the current one.
    clickRow(*form, 0);
    clickRow(*form, 0, Qt::ControlModifier);
    QCOMPARE(selectedPosition(*form), -1);
    QCOMPARE(form->ListView2->currentItem(), form->ListView2->topLevelItem(0));

    QTest::keyClicks(form->TextDisplayName, QStringLiteral("typed"));
    QCOMPARE(form->TextDisplayName->text(), before.at(0).displayName + QStringLiteral("typed"));
    QCOMPARE(rows(*form), before);

    // Remove Entry with no row selected removes none, then shows the first row.
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    QCOMPARE(rows(*form), before);
    QCOMPARE(selectedPosition(*form), 0);
    QCOMPARE(boxes(*form), fields(before.at(0)));
}

void VersionsPageTest::addNewEntryAppendsAnEmptySelectedRow()
{
    openWindow();
    clickRow(*form, 0);
    QTest::mouseClick(form->Command2, Qt::LeftButton);

    QCOMPARE(form->ListView2->topLevelItemCount(), 3);
    QCOMPARE(selectedPosition(*form), 2);
    QCOMPARE(rows(*form).at(2), VersionEntry{});
    QCOMPARE(boxes(*form), (QList<QString>{QString(), QString(), QString()}));

    QTest::keyClick(form->TextDisplayName, Qt::Key_V);
    QCOMPARE(rows(*form).at(2).displayName, QStringLiteral("v"));
    QTest::keyClick(form->TextDisplayName, Qt::Key_2);
    QCOMPARE(rows(*form).at(2).displayName, QStringLiteral("v2"));
    clearBox(form->TextDisplayName);
    QCOMPARE(rows(*form).at(2).displayName, QString());

    closeWindow();
    QCOMPARE(contents(registry), DefaultRowsBytes + "\"\",\"\",\"\"\r\n");
}

void VersionsPageTest::removeEntryRemovesSelectedAndSelectsFirst()
{
    openWindow();
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    QTest::keyClicks(form->TextDisplayName, QStringLiteral("Third"));
    const QList<VersionEntry> before = rows(*form);

    clickRow(*form, 1);
    QTest::mouseClick(form->Command3, Qt::LeftButton);

    QCOMPARE(rows(*form), (QList{before.at(0), before.at(2)}));
    QCOMPARE(selectedPosition(*form), 0);
    QCOMPARE(boxes(*form), fields(before.at(0)));
}

void VersionsPageTest::removingTheLastRowIsRefused()
{
    writeFile(registry, OneRowBytes);
    openWindow();
    clickRow(*form, 0);

    ShownMessage shown;
    ModalAnswer answer(pressOk(shown));
    QTest::mouseClick(form->Command3, Qt::LeftButton);

    QVERIFY(answer.answered);
    QCOMPARE(shown.title, ApplicationTitle);
    QCOMPARE(shown.text, QStringLiteral("There must be at least one entry in the list."));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(rows(*form), QList{defaultVersionEntries().at(0)});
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

    const QString game = dir->filePath(QStringLiteral("zarvo-lan.exe"));
    writeFile(game, "game");
    writeFile(dir->filePath(QStringLiteral("notes.txt")), "notes");
    openWindow();
    clickRow(*form, 1);
    const QList<VersionEntry> before = rows(*form);

    QStringList filterTexts;
    QStringList listed;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool listingReady = false;
    ModalAnswer answer([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            dialog->reject();
            return;
        }
        mode = files->fileMode();
        const auto *filters = files->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; filters && i < filters->count(); ++i)
            filterTexts << filters->itemText(i);
        files->setDirectory(dir->path());
        const auto *view = files->findChild<QListView *>(QStringLiteral("listView"));
        listingReady = QTest::qWaitFor([&] { return view && view->model()->rowCount(view->rootIndex()) > 0; });
        for (int i = 0; view && i < view->model()->rowCount(view->rootIndex()); ++i)
            listed << view->model()->index(i, 0, view->rootIndex()).data().toString();
        auto *fileName = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (choose && fileName) {
            QTest::keyClicks(fileName, game);
            QTest::keyClick(fileName, Qt::Key_Return);
        } else {
            files->reject();
        }
    });
    QTest::mouseClick(form->Command4, Qt::LeftButton);

    QVERIFY(answer.answered);
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(filterTexts, (QStringList{QStringLiteral("Executable Files (*.exe)"), QStringLiteral("All Files")}));
    QVERIFY(listingReady);
    QCOMPARE(listed, QStringList{QStringLiteral("zarvo-lan.exe")});
    QList<VersionEntry> expected = before;
    if (choose)
        expected[1].exePath = game;
    QCOMPARE(form->TextExePath->text(), expected.at(1).exePath);
    QCOMPARE(rows(*form), expected);
}

void VersionsPageTest::nameWithQuotesAndCommasSurvivesReopening()
{
    const QString name = QStringLiteral("Ann \"Ace\", \"Jr.\"");
    openWindow();
    clickRow(*form, 0);
    clearBox(form->TextDisplayName);
    QTest::keyClicks(form->TextDisplayName, name);
    const QList<VersionEntry> edited = rows(*form);
    QCOMPARE(edited.at(0).displayName, name);
    closeWindow();

    openWindow();
    QCOMPARE(rows(*form), edited);
}

void VersionsPageTest::failedSaveIsReportedAndWindowStillCloses()
{
    // A name at the length limit leaves no room for the temporary file the
    // save writes beside it, so the save fails even where permissions do not bind.
    registry = dir->filePath(QString(250, u'v'));
    writeFile(registry, OneRowBytes);
    openWindow();
    QTest::mouseClick(form->Command2, Qt::LeftButton);

    ShownMessage shown;
    ModalAnswer answer(pressOk(shown));
    closeWindow();

    QVERIFY(answer.answered);
    QCOMPARE(shown.title, ApplicationTitle);
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QVERIFY2(shown.text.contains(registry), qPrintable(shown.text));
    QVERIFY(!form->isVisible());
    QCOMPARE(contents(registry), OneRowBytes);
}

QTEST_MAIN(VersionsPageTest)
#include "tst_versionspage.moc"
