// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Builds the window as it first appears: every control with its name, text,
// place and size. Places and sizes are given in twips, fifteen to a pixel at
// 96 dpi, and turned into pixels; Qt scales them on high-dpi screens.
#include "app/form1ui.h"

#include "app/accessibility.h"
#include "app/checkboxstyle.h"
#include "app/fonts.h"
#include "app/icon.h"
#include "app/updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Adding 7 before the whole-number division rounds to the nearest pixel: 285 twips give 292 / 15 =
// 19, and a column of 3193 gives 3200 / 15 = 213. This holds for zero and positive values, which
// is what the form uses. Position and size are rounded separately.
constexpr int pixels(int twips) { return (twips + 7) / 15; }

// The parent owns the new control and deletes it, so callers keep plain pointers. Left and top
// count from the parent's corner, not the window's.
template <typename W>
W *make(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    return w;
}

// A group box has a title and no setText, so the choice must be made at compile time: the branch
// that does not fit W is never instantiated. For a QLineEdit the text becomes the starting
// content, not a caption.
template <typename W>
W *makeCaptioned(QWidget *parent, const char *name, const QString &text, int left, int top,
                 int width, int height)
{
    auto *w = make<W>(parent, name, left, top, width, height);
    if constexpr (std::is_base_of_v<QGroupBox, W>)
        w->setTitle(text);
    else
        w->setText(text);
    return w;
}

// The buddy takes the focus when the label's access key is pressed, so it must exist before its
// label is made. An editable combo box must already have its line edit too, or the name for its
// text part is not set; makeList sees to that.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy,
                  int left, int top, int width, int height)
{
    auto *label = makeCaptioned<QLabel>(parent, name, text, left, top, width, height);
    label->setBuddy(buddy);
    // Qt names a text box after the label whose buddy it is; the text part of
    // an editable combo box is a child of the buddy and needs the name given.
    if (auto *combo = qobject_cast<QComboBox *>(buddy); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(withoutAccessKey(text));
    return label;
}

// What is typed is what the game receives and what picks the character
// list, so it is never completed from the items. setEditable would build a
// completer for the line edit only to have it dropped: QComboBox builds one
// for a line edit that has none, so the line edit holds a stand-in while it
// is set, and the rest of what setEditable does follows.
void makeEditable(QComboBox *combo)
{
    // The style is asked while the box still has no line edit, and the option's editable flag
    // keeps its default of false. The answer is kept for use after the line edit is in place.
    QStyleOptionComboBox asPickList;
    asPickList.initFrom(combo);
    const bool popupList = combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &asPickList, combo);

    // This lives on the stack and has no parent, so the line edit never deletes it. It must be
    // taken off again before the function returns, or the line edit would be left with a completer
    // that no longer exists.
    QCompleter standIn;
    auto *edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    edit->setCompleter(&standIn);
    // From here the combo box owns the line edit and counts as editable. The completer has to be
    // in place before this call, since this is where QComboBox looks for one.
    combo->setLineEdit(edit);
    edit->setCompleter(nullptr);
    // The drop-down list, made now that the box is editable, takes the
    // delegate and margins of an editable box.
    if (popupList)
        combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QComboBox *makeList(QWidget *parent, const char *name, bool editable, int left, int top,
                    int width, int height)
{
    // The box starts empty; its items are filled in elsewhere.
    auto *combo = make<QComboBox>(parent, name, left, top, width, height);
    if (editable)
        makeEditable(combo);
    return combo;
}

// QHeaderView measures each caption in bold, for a section drawn
// highlighted, and so loads a bold font that these lists never draw. The
// section heights are given here from the regular font instead, which is
// as high.
void setHeaderHeights(const QHeaderView *header, QTreeWidgetItem *captions, const QStringList &texts)
{
    // The option takes its font metrics from the header, so the header must already have its final
    // font. That is why setupUi sets the window's font and adds the pages to the tabs before any
    // list is built.
    QStyleOptionHeader option;
    option.initFrom(header);
    for (int column = 0; column < texts.size(); ++column) {
        option.text = texts[column];
        captions->setSizeHint(column, header->style()->sizeFromContents(QStyle::CT_HeaderSection,
                                                                        &option, QSize(), header));
    }
}

// Each column goes to the place its index gives, so the order in the braces does not matter, but
// the indexes must run from 0 without gaps or repeats: an index equal to the number of columns
// would write past the end of headers.
QTreeWidget *makeListView(QWidget *parent, const char *name, const QString &accessibleName,
                          std::initializer_list<ListColumn> columns, int left, int top, int width,
                          int height)
{
    auto *list = make<QTreeWidget>(parent, name, left, top, width, height);
    list->setAccessibleName(accessibleName);
    list->setRootIsDecorated(false);
    // Qt may then measure one row and use its height for the rest, so rows must not differ in
    // height.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The last column keeps the width from its table instead of filling the list. In ListView1 the
    // columns take 213 + 120 = 333 of 405 pixels; in ListView2 they take 192 + 96 + 480 = 768 of
    // 537, so that list scrolls sideways.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // Made at full length with empty strings, so that the loop can assign by index.
    QStringList headers(qsizetype(columns.size()));
    for (const ListColumn &column : columns)
        headers[column.index] = Form1Ui::tr(column.caption);
    // Setting the labels also sets the number of columns, so it comes before the widths and the
    // header heights, which need the columns to exist.
    list->setHeaderLabels(headers);
    for (const ListColumn &column : columns)
        list->setColumnWidth(column.index, pixels(column.width));
    setHeaderHeights(list->header(), list->headerItem(), headers);
    return list;
}

// Made without a parent: addTab puts the page inside the tab widget, which then owns it.
QFrame *makePage(const char *name)
{
    auto *page = new QFrame;
    page->setObjectName(QString::fromLatin1(name));
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

} // namespace

// The order matters. The font is set first so that the children inherit it, the pages join the tab
// widget before controls are placed on them, and the focus order comes last because it needs every
// control it names. All controls end up owned by window.
void Form1Ui::setupUi(QWidget *window)
{
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(tr("Zarvo Netgame Launcher"));
    window->setWindowIcon(launcherIcon());
    // The size is fixed at 571 by 472 pixels because controls have absolute places and no layout
    // would move them.
    window->setFixedSize(pixels(8565), pixels(7080));
    const WindowFonts fonts = windowFonts();
    window->setFont(fonts.captions);

    // The bar lies flush with the bottom edge: 6825 + 255 = 7080, the window's height.
    StatusBar1 = make<QStatusBar>(window, "StatusBar1", 0, 6825, 8565, 255);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(tr("Zarvo Netgame Launcher"));

    TabStrip1 = make<QTabWidget>(window, "TabStrip1", 120, 120, 8295, 6015);
    // The order here must match the addTab calls below, and Form1::TabStrip1_Click picks its work
    // by the same indexes: 0 for Netgame, 1 for Game Versions.
    FraTab = {makePage("FraTab0"), makePage("FraTab1"), makePage("FraTab2")};
    TabStrip1->addTab(FraTab[0], tr("Netgame"));
    TabStrip1->addTab(FraTab[1], tr("Game Versions"));
    TabStrip1->addTab(FraTab[2], tr("About"));
    // The loop runs over the tabs but indexes FraTab, so a further tab needs a larger array as
    // well.
    for (int page = 0; page < TabStrip1->count(); ++page)
        FraTab[page]->setAccessibleName(TabStrip1->tabText(page));

    Command1 = makeCaptioned<QPushButton>(window, "Command1", tr("Play &Zarvo"), 120, 6240, 8295, 495);
    Command1->setFont(fonts.playButton);

    // Never shown: it serves as storage, and its place over the tab widget has no effect while it
    // is hidden. It is also left out of the focus order.
    TextAnnoyingIntermediate =
        makeCaptioned<QLineEdit>(window, "TextAnnoyingIntermediate", QStringLiteral("Text1"), 3240,
                                 120, 1575, 285);
    TextAnnoyingIntermediate->setEnabled(false);
    TextAnnoyingIntermediate->hide();

    buildNetgamePage();
    buildVersionsPage();
    buildAboutPage();
    setTabOrder();
}

// Each control is made before the label that names it as buddy. The access keys on this page,
// together with the Z of the play button, are all different; a new caption needs a letter not yet
// taken, or the key no longer picks one control.
void Form1Ui::buildNetgamePage()
{
    QFrame *page = FraTab[0];

    Frame1 = makeCaptioned<QGroupBox>(page, "Frame1", tr("Player Setup"), 120, 120, 3855, 1695);
    // ComboChar2 and ComboChar share one place, so only one of them should be visible at a time.
    // When both are shown, ComboChar, made later, covers the other.
    ComboChar2 = makeList(Frame1, "ComboChar2", false, 1320, 360, 2295, 315);
    ComboChar = makeList(Frame1, "ComboChar", false, 1320, 360, 2295, 315);
    Label1 = makeLabel(Frame1, "Label1", tr("&Character:"), ComboChar2, 180, 420, 855, 255);
    TextName = makeCaptioned<QLineEdit>(Frame1, "TextName", QStringLiteral("Comet"), 1320, 780,
                                        2295, 285);
    Label2 = makeLabel(Frame1, "Label2", tr("&Player Name:"), TextName, 180, 840, 1275, 255);
    ComboColour = makeList(Frame1, "ComboColour", false, 1320, 1200, 2295, 330);
    ComboColour->setIconSize(QSize(16, 16));
    Label3 = makeLabel(Frame1, "Label3", tr("C&olour:"), ComboColour, 180, 1260, 1035, 195);

    Frame2 = makeCaptioned<QGroupBox>(page, "Frame2", tr("Netgame Setup"), 4140, 120, 3855, 1215);
    // The two buttons exclude each other because they share Frame2 as parent. Neither is checked
    // here.
    OptHost = makeCaptioned<QRadioButton>(Frame2, "OptHost", tr("&Host new game"), 1920, 360, 1455, 255);
    OptJoin = makeCaptioned<QRadioButton>(Frame2, "OptJoin", tr("&Join existing game"), 180, 360, 1695, 255);
    ComboVer = makeList(Frame2, "ComboVer", true, 1020, 780, 2655, 315);
    // Without this, pressing Enter in the box would add the typed text to its items.
    ComboVer->setInsertPolicy(QComboBox::NoInsert);
    Label8 = makeLabel(Frame2, "Label8", tr("&Version:"), ComboVer, 180, 840, 1275, 255);

    Frame4 = makeCaptioned<QGroupBox>(page, "Frame4", tr("Master Server"), 120, 3900, 7875, 1635);
    ListView1 = makeListView(Frame4, "ListView1", tr("Servers"),
                             {ServerColumns.name, ServerColumns.version}, 120, 240, 6075, 1215);
    CmdRefresh = makeCaptioned<QPushButton>(Frame4, "CmdRefresh", tr("&Refresh"), 6300, 240, 1455, 1215);

    FrameJoin = makeCaptioned<QGroupBox>(page, "FrameJoin", tr("Join"), 120, 1920, 3855, 1875);
    ComboTeam = makeList(FrameJoin, "ComboTeam", false, 1860, 720, 1815, 315);
    TextServer = make<QLineEdit>(FrameJoin, "TextServer", 840, 300, 2835, 285);
    LabelJ1 = makeLabel(FrameJoin, "LabelJ1", tr("&Server:"), TextServer, 120, 360, 555, 255);
    LabelJ2 = makeLabel(FrameJoin, "LabelJ2", tr("Preferred CTF &Team:"), ComboTeam, 120, 780, 1515, 255);
    CheckFiles = makeCaptioned<QCheckBox>(FrameJoin, "CheckFiles", tr("Don't check server for &files"),
                                          120, 1200, 3555, 255);
    CheckDL = makeCaptioned<QCheckBox>(FrameJoin, "CheckDL", tr("Don't do&wnload files from server"),
                                       120, 1500, 3555, 255);

    FrameHost = makeCaptioned<QGroupBox>(page, "FrameHost", tr("Host"), 4140, 1440, 3855, 2355);
    TextServerName = make<QLineEdit>(FrameHost, "TextServerName", 1200, 300, 2535, 285);
    LabelH1 = makeLabel(FrameHost, "LabelH1", tr("Server &Name:"), TextServerName, 120, 360, 1035, 255);
    ComboGameType = makeList(FrameHost, "ComboGameType", true, 1200, 720, 2535, 315);
    ComboGameType->setInsertPolicy(QComboBox::NoInsert);
    LabelH2 = makeLabel(FrameHost, "LabelH2", tr("&Game Type:"), ComboGameType, 120, 780, 1035, 255);
    TextTime = makeCaptioned<QLineEdit>(FrameHost, "TextTime", QStringLiteral("5"), 1200, 1140, 330, 285);
    LabelH3 = makeLabel(FrameHost, "LabelH3", tr("Time &Limit:"), TextTime, 120, 1200, 795, 255);
    TextMaxPlay = makeCaptioned<QLineEdit>(FrameHost, "TextMaxPlay", QStringLiteral("8"), 3120, 1140, 330, 285);
    LabelH4 = makeLabel(FrameHost, "LabelH4", tr("&Max. Players:"), TextMaxPlay, 2040, 1200, 975, 255);
    TextInitMap = makeCaptioned<QLineEdit>(FrameHost, "TextInitMap", QStringLiteral("70"), 1200, 1500, 330, 285);
    LabelH5 = makeLabel(FrameHost, "LabelH5", tr("&Initial Map:"), TextInitMap, 120, 1560, 1035, 255);

    // Each spin button overlaps the right edge of its box by two pixels and
    // sits above it.
    UpDown1 = new UpDown(0, 60, 5, FrameHost);
    // The last number is the starting value and repeats the text of the matching box: 5, 8 and 70.
    // Change both together, or the first arrow click steps from a number the player does not see.
    UpDown2 = new UpDown(2, 32, 8, FrameHost);
    UpDown3 = new UpDown(1, 99, 70, FrameHost);
    const std::array<std::tuple<UpDown *, const char *, QString>, 3> spins{{
        {UpDown1, "UpDown1", tr("Time limit")},
        {UpDown2, "UpDown2", tr("Maximum players")},
        {UpDown3, "UpDown3", tr("Initial map")},
    }};
    for (const auto &[spin, name, accessible] : spins) {
        spin->setObjectName(QString::fromLatin1(name));
        spin->setAccessibleName(accessible);
    }
    // QRect::right() is the last column inside the box, hence the + 1. For TextTime, left 80 and
    // width 22 give right() = 101, so the spin starts at 102 - 2 = 100 and is 17 pixels wide. The
    // boxes must already have their geometry.
    for (const SpinField &field : SpinFields) {
        const QRect box = (this->*field.box)->geometry();
        UpDown *spin = this->*field.spin;
        spin->setGeometry(box.right() + 1 - pixels(30), box.top(), pixels(255), box.height());
        spin->raise();
    }

    CheckDedicated = makeCaptioned<QCheckBox>(FrameHost, "CheckDedicated", tr("&Dedicated"), 2040, 1560, 1635, 195);
    CheckAdvertise = makeCaptioned<QCheckBox>(FrameHost, "CheckAdvertise", tr("&Advertise on Master Server"),
                                              120, 1980, 3555, 195);
    CmdMoreHost = makeCaptioned<QPushButton>(FrameHost, "CmdMoreHost", tr("Mor&e..."), 2520, 1920, 1155, 255);

    // setStyle does not take ownership, so the style must outlive these boxes.
    for (QCheckBox *box : {CheckFiles, CheckDL, CheckDedicated, CheckAdvertise})
        box->setStyle(checkBoxStyle());
}

// Frame3 holds the boxes that describe one entry, while the add and remove buttons sit beside it
// on the page itself. The access keys may repeat those of the Netgame page, as with V, because
// controls on a hidden page do not answer to them.
void Form1Ui::buildVersionsPage()
{
    QFrame *page = FraTab[1];

    ListView2 = makeListView(page, "ListView2", tr("Game versions"),
                             {VersionColumns.name, VersionColumns.version, VersionColumns.exePath},
                             60, 120, 8055, 3375);
    Frame3 = makeCaptioned<QGroupBox>(page, "Frame3", tr("Game Version Settings"), 60, 3600, 6135, 1875);
    Command2 = makeCaptioned<QPushButton>(page, "Command2", tr("&Add New Entry"), 6300, 3720, 1815, 375);
    Command3 = makeCaptioned<QPushButton>(page, "Command3", tr("&Remove Entry"), 6300, 4200, 1815, 375);
    TextDisplayName = make<QLineEdit>(Frame3, "TextDisplayName", 1800, 300, 4215, 315);
    Label5 = makeLabel(Frame3, "Label5", tr("&Display Name:"), TextDisplayName, 180, 360, 1635, 255);
    TextVersionString = make<QLineEdit>(Frame3, "TextVersionString", 1800, 780, 4215, 315);
    Label6 = makeLabel(Frame3, "Label6", tr("&Version String:"), TextVersionString, 180, 840, 1635, 255);
    TextExePath = make<QLineEdit>(Frame3, "TextExePath", 1800, 1260, 3015, 315);
    Label7 = makeLabel(Frame3, "Label7", tr("&Executable Path:"), TextExePath, 180, 1320, 1635, 255);
    Command4 = makeCaptioned<QPushButton>(Frame3, "Command4", tr("&Browse..."), 4920, 1260, 1095, 315);
}

void Form1Ui::buildAboutPage()
{
    QFrame *page = FraTab[2];

    Label4 = makeCaptioned<QLabel>(page, "Label4",
                                   tr("Zarvo Netgame Launcher, by the Zarvo launcher developers"),
                                   900, 300, 6975, 255);
    // Holds only the bare word at this point; the number is not set here.
    LabelVersion = makeCaptioned<QLabel>(page, "LabelVersion", tr("Version"), 900, 540, 6975, 255);
    Label9 = makeCaptioned<QLabel>(
        page, "Label9",
        tr("This is a WIP build. It has not been tested thoroughly, and is likely to be buggy."),
        900, 1140, 6915, 195);
    Label10 = makeCaptioned<QLabel>(
        page, "Label10",
        tr("Suggestions and reports of faults are welcome: reach the author through the "
           "message boards of the Zarvo community."),
        900, 1620, 6915, 435);
    Label11 = makeCaptioned<QLabel>(
        page, "Label11",
        tr("Zarvo is made by the Zarvo team, on the foundations laid by the netgame projects "
           "before it. The server-directory library's code was adapted from the game's own. "
           "Many thanks to the makers of Zarvo."),
        900, 2820, 6915, 615);
    // Without wrapping, each of these texts would run on as one line and be cut at the label's
    // edge. The heights are fixed, so a longer text or translation needs a taller label.
    for (QLabel *label : {Label9, Label10, Label11})
        label->setWordWrap(true);
    // Only the 36 by 36 pixel space is made here, without an image. A picture has no text for a
    // screen reader, hence the accessible name.
    Picture1 = make<QLabel>(page, "Picture1", 120, 300, 540, 540);
    Picture1->setAccessibleName(tr("Launcher icon"));
}

// Every control in the list must exist and belong to the same window by now. The focus order
// differs from the order of creation, so a new control that takes focus has to be added here by
// hand.
void Form1Ui::setTabOrder()
{
    // The focus order, window-wide; hidden and disabled controls
    // are skipped by Qt, so the controls of a page behind never take focus.
    QWidget *const order[] = {
        TabStrip1, Command1,
        ComboChar2, ComboChar, TextName, ComboColour,
        ListView2, Command2, Command3, TextDisplayName, TextVersionString, TextExePath, Command4,
        OptHost, OptJoin, ComboVer, ListView1, CmdRefresh, ComboTeam, TextServer, CheckFiles,
        CheckDL, TextServerName, ComboGameType, TextTime, UpDown1, UpDown2, TextMaxPlay, UpDown3,
        TextInitMap, CheckDedicated, CheckAdvertise, CmdMoreHost,
    };
    // Each call places one control directly after the one before it, so the pairs must be linked
    // from front to back: TabStrip1 to Command1, then Command1 to ComboChar2, and so on. The
    // QWidget:: prefix is needed because the plain name finds this class's own function, which
    // takes no arguments.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
