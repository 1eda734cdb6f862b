// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The server list: the refresh through the server-directory library, the
// registry lookup of a server's version, and taking a server as join target.
#include "app/form1.h"

#include "browser/fieldtext.h"
#include "browser/refreshoutcome.h"
#include "browser/serverdirectory.h"
#include "versions/registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QWindow>

namespace {

// The wait cursor for as long as it lives. The first time it is set, the
// cursor is loaded from the cursor theme, which takes longer than painting
// the status text; while the window has not yet been exposed, that would
// hold back its first frame, so it is set once that frame is on the screen.
class WaitCursor : public QObject
{
public:
    explicit WaitCursor(const QWidget &window)
    {
        QWindow *const handle = window.windowHandle();
        if (handle && !handle->isExposed())
            handle->installEventFilter(this);
        else
            show();
    }
    ~WaitCursor() override
    {
        if (shown)
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // The window paints its first frame as it handles this event; the
        // cursor follows it, unless the refresh is over by then.
        if (e->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &WaitCursor::show, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void show()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shown = true;
    }

    bool shown = false;
};

} // namespace

void Form1::CmdRefresh_Click()
{
    // Disabling the button moves the focus on to the next control; it
    // comes back once the refresh is over.
    const QPointer<QWidget> focused = focusWidget();
    ui.ListView1->clear();
    ui.StatusBar1->showMessage(QStringLiteral("Please wait..."));
    ui.StatusBar1->setToolTip({});
    ui.StatusBar1->setAccessibleDescription({});
    ui.CmdRefresh->setEnabled(false);

    const WaitCursor waitCursor(*this);
    // Painted before the call starts, so the wait text shows however soon
    // the answer comes; the window goes on repainting while the call waits.
    repaint();
    const std::optional<MasterAnswer> asked = lobbydir->askMasterServer(settings.masterServers.value(0), ServerList);
    if (!asked) {
        // The window closed during the call: nobody waits for its answer.
        ui.CmdRefresh->setEnabled(true);
        return;
    }
    const MasterAnswer &answer = *asked;
    const RefreshOutcome outcome = refreshOutcome(answer.result);

    // The registry is read off ListView2 once for all the rows.
    const QList<VersionEntry> registry = versionEntries();
    for (int i = 0; i < outcome.rowCount; ++i) {
        const ServerEntry &server = ServerList[i];
        const QString version = fieldText(server.Version);
        const QString displayName = FindVersionName(registry, version);
        auto *row = new QTreeWidgetItem(ui.ListView1);
        row->setText(ServerColumns.name.index, fieldText(server.Name));
        row->setText(ServerColumns.version.index, displayName.isEmpty() ? version : displayName);
    }
    ui.StatusBar1->showMessage(outcome.statusText);
    // The status text stays what it is; the master asked, and why it
    // could not be reached, go beside it.
    ui.StatusBar1->setToolTip(answer.report);
    ui.StatusBar1->setAccessibleDescription(answer.report);
    if (outcome.failed)
        qWarning().noquote() << outcome.statusText + u'\n' + answer.report;
    ui.CmdRefresh->setEnabled(true);
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

// The display name registered for a server's version, or nothing.
QString Form1::FindVersionName(const QList<VersionEntry> &registry, const QString &version)
{
    return entryWithVersion(registry, version).value_or(VersionEntry{}).displayName;
}

void Form1::ListView1_ItemClick(QTreeWidgetItem *item)
{
    // The row at position p shows record p; an item that is not a row of
    // the list belongs to no record.
    const int index = item ? ui.ListView1->indexOfTopLevelItem(item) : -1;
    if (index < 0 || index >= ServerRecordCount)
        return;
    const ServerEntry &server = ServerList[index];
    ui.TextAnnoyingIntermediate->setText(fieldText(server.Port));
    ui.TextServer->setText(fieldText(server.Address) + QLatin1Char(':') + ui.TextAnnoyingIntermediate->text());
    ui.ComboVer->setEditText(item->text(ServerColumns.version.index));
    ComboVer_Change();
}

void Form1::ListView1_Click()
{
    if (!ui.TextServer->text().isEmpty())
        return;
    ListView1_ItemClick(selectedServerRow());
}

bool Form1::IsServerSelected() const
{
    return selectedServerRow() != nullptr;
}

// The keyboard moves the highlight without a click; the row it lands on is
// taken as a click would take it, so the highlighted row and the join
// target never disagree.
void Form1::takeSelectedServer()
{
    ListView1_ItemClick(selectedServerRow());
}

QTreeWidgetItem *Form1::selectedServerRow() const
{
    const QList<QTreeWidgetItem *> selected = ui.ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString Form1::selectedServerVersion() const
{
    const QTreeWidgetItem *row = selectedServerRow();
    return row ? row->text(ServerColumns.version.index) : QString();
}
