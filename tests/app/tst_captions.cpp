// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Every caption fits inside its control, drawn with the font the window
// really uses, in English and in each translation: the controls keep their
// fixed sizes whatever font is installed and whatever language is shown, so
// a font or a wording that is too wide cuts the captions off.
#include "common/fontchoice.h"
#include "app/translations.h"
#include "tests/support/windowkit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using namespace testkit;

class CaptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowUsesAnInstalledFamily();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void everyInstalledChoiceFits_data();
    void everyInstalledChoiceFits();
    void firstInstalledChoiceIsTaken_data();
    void firstInstalledChoiceIsTaken();

private:
    // Opens the window in the language of the test row's "language".
    [[nodiscard]] bool openInRowLanguage();

    LauncherWindow window;
};

namespace {

// The text as drawn: a single ampersand marks the access key and is not
// shown, a doubled one shows as one.
QString shownText(QString text, bool mnemonic)
{
    if (!mnemonic)
        return text;
    // Removing a mark moves the next character to i, and ++i then steps over it, so the second
    // ampersand of a pair survives: "A && B" becomes "A & B", while "&Play" becomes "Play".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    }
    return text;
}

// One dimension too large is enough: 60x13 in a room of 55x15 gives a text ending in "needs 60x13,
// has 55x15". An exact fit counts as fitting.
QString cut(const QWidget *control, const QString &text, QSize needed, QRect room)
{
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QString labelCut(const QLabel *label)
{
    // Qt treats an ampersand in a label as a mark only when the label has a buddy; otherwise it is
    // drawn as it stands and its width counts.
    const QString text = shownText(label->text(), label->buddy() != nullptr);
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        // The lines wrap at the width of the room, and the height of 10000 leaves them space to
        // grow, so the result shows how tall the wrapped text really is.
        const QRect lines = metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                                                 int(label->alignment()) | Qt::TextWordWrap, text);
        return cut(label, text, lines.size(), room);
    }
    return cut(label, text, QSize(metrics.horizontalAdvance(text), metrics.height()), room);
}

// Check boxes and option buttons: the caption within the room the style
// leaves beside the box, and the box itself within the control.
QString buttonCut(const QAbstractButton *button, QStyle::SubElement contents,
                  QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QString text = shownText(button->text(), true);
    const QFontMetrics metrics(button->font());
    const QRect room = button->style()->subElementRect(contents, &option, button);
    QString found = cut(button, text, QSize(metrics.horizontalAdvance(text), metrics.height()), room);
    // Push buttons pass the same element twice because they have no box, which skips this step.
    // The box is looked at only when the caption fits, so a control gives at most one finding.
    if (found.isEmpty() && indicator != contents) {
        const QRect box = button->style()->subElementRect(indicator, &option, button);
        if (!button->rect().contains(box))
            found = QStringLiteral("%1: its box is cut").arg(button->objectName());
    }
    return found;
}

QString captionCut(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text().isEmpty() ? QString() : labelCut(label);
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return buttonCut(box, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator);
    if (const auto *option = qobject_cast<const QRadioButton *>(control))
        return buttonCut(option, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonIndicator);
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return buttonCut(button, QStyle::SE_PushButtonContents, QStyle::SE_PushButtonContents);
    return {};
}

// The controls that carry a caption on one page, or the Play button alone.
QList<QWidget *> captionedControls(QWidget *root)
{
    // findChildren() returns descendants only, so the root is added by hand. This is what lets the
    // Play button, itself a root, be measured.
    QList<QWidget *> controls{root};
    controls += root->findChildren<QWidget *>();
    controls.removeIf([](const QWidget *w) {
        return !qobject_cast<const QLabel *>(w) && !qobject_cast<const QCheckBox *>(w)
               && !qobject_cast<const QRadioButton *>(w) && !qobject_cast<const QPushButton *>(w);
    });
    return controls;
}

QStringList cutCaptions(std::initializer_list<QWidget *> roots)
{
    QStringList cuts;
    for (QWidget *root : roots) {
        for (const QWidget *control : captionedControls(root)) {
            const QString found = captionCut(control);
            if (!found.isEmpty())
                cuts << found;
        }
    }
    return cuts;
}

// The window in English, its own language, and in every translation.
QStringList windowLanguages()
{
    return QStringList{QStringLiteral("en")} + translatedLanguages();
}

QFont fontOf(const FontChoice &choice)
{
    QFont font(QString::fromLatin1(choice.family));
    font.setPointSizeF(choice.points);
    return font;
}

} // namespace

void CaptionsTest::initTestCase()
{
    prepareEnvironment();
}

void CaptionsTest::cleanup()
{
    window.reset();
    installTranslations({});
}

bool CaptionsTest::openInRowLanguage()
{
    QFETCH(QString, language);
    const QString expected = language == u"en" ? QString() : language;
    if (installTranslations({language}) != expected)
        return false;
    return window.open();
}

// The window names a family that is installed, so what the test measures
// is what the player sees, not a stand-in that fontconfig picked.
void CaptionsTest::windowUsesAnInstalledFamily()
{
    QVERIFY(window.open());
    for (const QWidget *control : {static_cast<QWidget *>(window->Label1),
                                   static_cast<QWidget *>(window->Command1)}) {
        QCOMPARE(QFontInfo(control->font()).family(), control->font().family());
    }
    QVERIFY(window->Command1->font().bold());
}

void CaptionsTest::captionsFitTheirControls_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("language");
    const char *const pages[] = {"Netgame", "Game Versions", "About"};
    for (const QString &language : windowLanguages()) {
        for (int page = 0; page < 3; ++page)
            QTest::addRow("%s, %s", pages[page], qPrintable(language)) << page << language;
    }
}

void CaptionsTest::captionsFitTheirControls()
{
    QFETCH(int, page);
    QVERIFY(openInRowLanguage());
    window.chooseTab(page);
    const QStringList cuts = cutCaptions({window->FraTab[page], window->Command1});
    QVERIFY2(cuts.isEmpty(), qPrintable(QFontInfo(window.get()->font()).family() + QLatin1String(": ")
                                        + cuts.join(QLatin1String("; "))));
}

void CaptionsTest::everyInstalledChoiceFits_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("language");
    for (const QString &language : windowLanguages()) {
        for (int i = 0; i < int(CaptionFonts.size()); ++i)
            QTest::addRow("%s, %s", CaptionFonts[i].family, qPrintable(language)) << i << language;
    }
}

// Each stand-in is measured here wherever it is installed, not only the one
// this machine happens to choose.
void CaptionsTest::everyInstalledChoiceFits()
{
    QFETCH(int, choice);
    const FontChoice &font = CaptionFonts[choice];
    if (!QFontDatabase::families().contains(QLatin1String(font.family), Qt::CaseInsensitive))
        QSKIP("not installed here");
    QVERIFY(openInRowLanguage());
    window.get()->setFont(fontOf(font));
    QFont play = fontOf({font.family, PlayButtonFont.points});
    play.setBold(true);
    window->Command1->setFont(play);
    const QStringList cuts =
        cutCaptions({window->FraTab[0], window->FraTab[1], window->FraTab[2], window->Command1});
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1String("; "))));
}

void CaptionsTest::firstInstalledChoiceIsTaken_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");

    // The order of CaptionFonts decides, not that of the installed list: DejaVu Sans comes first
    // here, yet MS Sans Serif is taken.
    QTest::newRow("first choice installed") << QStringList{"DejaVu Sans", "MS Sans Serif", "Liberation Sans"}
                                     << "MS Sans Serif" << 8.25;
    QTest::newRow("first stand-in") << QStringList{"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans"}
                                    << "Liberation Sans" << 7.5;
    QTest::newRow("later stand-in") << QStringList{"DejaVu Sans", "DejaVu Sans Condensed"}
                                    << "DejaVu Sans Condensed" << 7.5;
    // The match ignores case, and the result keeps the spelling used in CaptionFonts.
    QTest::newRow("name in other case") << QStringList{"liberation sans"} << "Liberation Sans" << 7.5;
    // With no match the answer is DejaVu Sans at 7 points, even though the installed list does not
    // contain it.
    QTest::newRow("none installed") << QStringList{"Noto Serif"} << "DejaVu Sans" << 7.0;
    QTest::newRow("nothing at all") << QStringList{} << "DejaVu Sans" << 7.0;
}

void CaptionsTest::firstInstalledChoiceIsTaken()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, family);
    QFETCH(double, points);
    const FontChoice chosen = chooseFont(CaptionFonts, installed);
    QCOMPARE(QString::fromLatin1(chosen.family), family);
    QCOMPARE(chosen.points, points);
}

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
