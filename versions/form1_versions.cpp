// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Game Versions page: the rows of ListView2 are the registry while the
// program runs; they are read from versions.csv at start-up and written back
// when the window unloads. The edit boxes write through to the selected row.
#include "app/form1.h"

#include "app/playermessage.h"
#include "versions/registryfile.h"

#include <QDebug>
#include <QFileDialog>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

void appendRow(QTreeWidget *list, const VersionEntry &entry)
{
    auto *row = new QTreeWidgetItem(list);
    row->setText(VersionColumns.name.index, entry.displayName);
    row->setText(VersionColumns.version.index, entry.versionString);
    row->setText(VersionColumns.exePath.index, entry.exePath);
}

VersionEntry entryOfRow(const QTreeWidgetItem *row)
{
    return {.displayName = row->text(VersionColumns.name.index),
            .versionString = row->text(VersionColumns.version.index),
            .exePath = row->text(VersionColumns.exePath.index)};
}

QTreeWidgetItem *selectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void storeInSelectedRow(const QTreeWidget *list, int column, const QString &text)
{
    if (QTreeWidgetItem *row = selectedRow(list))
        row->setText(column, text);
}

} // namespace

QList<VersionEntry> Form1::versionEntries() const
{
    QList<VersionEntry> entries;
    for (int position = 0; position < ui.ListView2->topLevelItemCount(); ++position)
        entries.append(entryOfRow(ui.ListView2->topLevelItem(position)));
    return entries;
}

void Form1::setVersionEntries(const QList<VersionEntry> &entries)
{
    ui.ListView2->clear();
    for (const VersionEntry &entry : entries)
        appendRow(ui.ListView2, entry);
}

std::optional<VersionEntry> Form1::firstVersionEntry() const
{
    const QTreeWidgetItem *first = ui.ListView2->topLevelItem(0);
    if (!first)
        return std::nullopt;
    return entryOfRow(first);
}

void Form1::LoadVersions()
{
    const RegistryLoad loaded = loadRegistryFile(settings.registry);
    setVersionEntries(loaded.entries.isEmpty() ? defaultVersionEntries() : loaded.entries);
    unreadRegistry = loaded.refusal;
}

// The window is open, but the player may have started it from the desktop,
// where standard error is seen by no one. A window closed meanwhile (by a
// signal during the first refresh) tells nothing more.
void Form1::tellUnreadRegistry()
{
    if (!unreadRegistry || unloaded)
        return;
    qWarning().noquote() << *unreadRegistry;
    tellPlayer(this, QMessageBox::Warning, *unreadRegistry);
}

void Form1::SaveVersions()
{
    const RegistrySave saved =
        saveRegistryFile(settings.registry, versionEntries(), unreadRegistry ? LoadedFile::Refused : LoadedFile::Taken);
    // Whatever was set aside is said on standard error, where a player who
    // wonders where an old registry went can find it.
    if (saved.setAside)
        qWarning().noquote() << *saved.setAside;
    if (!saved.failure)
        return;
    const QString &message = *saved.failure;
    if (playerPresent) {
        tellPlayer(this, QMessageBox::Warning, message);
    } else {
        qWarning().noquote() << message;
        unattendedSaveFailed = true;
    }
}

void Form1::ListView2_ItemClick()
{
    const QTreeWidgetItem *row = selectedRow(ui.ListView2);
    if (!row)
        return;
    const VersionEntry entry = entryOfRow(row);
    ui.TextDisplayName->setText(entry.displayName);
    ui.TextVersionString->setText(entry.versionString);
    ui.TextExePath->setText(entry.exePath);
}

void Form1::TextDisplayName_Change()
{
    storeInSelectedRow(ui.ListView2, VersionColumns.name.index, ui.TextDisplayName->text());
}

void Form1::TextVersionString_Change()
{
    storeInSelectedRow(ui.ListView2, VersionColumns.version.index, ui.TextVersionString->text());
}

void Form1::TextExePath_Change()
{
    storeInSelectedRow(ui.ListView2, VersionColumns.exePath.index, ui.TextExePath->text());
}

void Form1::Command2_Click()
{
    appendRow(ui.ListView2, {});
    ui.ListView2->setCurrentItem(ui.ListView2->topLevelItem(ui.ListView2->topLevelItemCount() - 1));
    ListView2_ItemClick();
    // The player names the new entry first.
    ui.TextDisplayName->setFocus(Qt::OtherFocusReason);
}

void Form1::Command3_Click()
{
    if (ui.ListView2->topLevelItemCount() <= 1) {
        tellPlayer(this, QMessageBox::Warning, tr("There must be at least one entry in the list."));
        return;
    }
    delete selectedRow(ui.ListView2);
    ui.ListView2->setCurrentItem(ui.ListView2->topLevelItem(0));
    ListView2_ItemClick();
}

void Form1::Command4_Click()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The shown texts are the filters' names; the trailing patterns are what
    // the dialog filters by and are hidden, so "All Files" reads as it should.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({tr("Executable Files (*.exe)") + QStringLiteral(" (*.exe)"),
                           tr("All Files") + QStringLiteral(" (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        ui.TextExePath->setText(chosen);
}
