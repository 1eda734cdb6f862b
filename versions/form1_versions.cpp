// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Game Versions page: the rows of ListView2 are the registry while the
// program runs; they are read from versions.csv at start-up and written back
// when the window unloads. The edit boxes write through to the selected row.
#include "app/form1.h"

#include "versions/registryfile.h"

#include <QDebug>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

namespace {

// The one place that knows which column of ListView2 holds which field.
enum Column { NameColumn = 0, VersionColumn = 1, ExeColumn = 2 };

void appendRow(QTreeWidget *list, const VersionEntry &entry)
{
    auto *row = new QTreeWidgetItem(list);
    row->setText(NameColumn, entry.displayName);
    row->setText(VersionColumn, entry.versionString);
    row->setText(ExeColumn, entry.exePath);
}

VersionEntry entryOfRow(const QTreeWidgetItem *row)
{
    return {.displayName = row->text(NameColumn),
            .versionString = row->text(VersionColumn),
            .exePath = row->text(ExeColumn)};
}

QTreeWidgetItem *selectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void storeInSelectedRow(const QTreeWidget *list, Column column, const QString &text)
{
    if (QTreeWidgetItem *row = selectedRow(list))
        row->setText(column, text);
}

} // namespace

QList<VersionEntry> Form1::versionEntries() const
{
    QList<VersionEntry> entries;
    for (int position = 0; position < ListView2->topLevelItemCount(); ++position)
        entries.append(entryOfRow(ListView2->topLevelItem(position)));
    return entries;
}

void Form1::setVersionEntries(const QList<VersionEntry> &entries)
{
    ListView2->clear();
    for (const VersionEntry &entry : entries)
        appendRow(ListView2, entry);
}

std::optional<VersionEntry> Form1::firstVersionEntry() const
{
    const QTreeWidgetItem *first = ListView2->topLevelItem(0);
    if (!first)
        return std::nullopt;
    return entryOfRow(first);
}

void Form1::LoadVersions()
{
    const RegistryLoad loaded = loadRegistryFile(registry);
    setVersionEntries(loaded.entries.isEmpty() ? defaultVersionEntries() : loaded.entries);
    unreadRegistry = loaded.refusal;
}

// The window is open, but the player may have started it from the desktop,
// where standard error is seen by no one. The box is not waited for, so a
// window closed by a signal meanwhile is not held open by it.
void Form1::tellUnreadRegistry()
{
    if (!unreadRegistry)
        return;
    qWarning().noquote() << *unreadRegistry;
    auto *box = new QMessageBox(QMessageBox::Warning, ApplicationTitle, *unreadRegistry, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("UnreadRegistryMessage"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Form1::SaveVersions()
{
    const RegistrySave saved =
        saveRegistryFile(registry, versionEntries(), unreadRegistry ? LoadedFile::Refused : LoadedFile::Taken);
    // Whatever was set aside is said on standard error, where a player who
    // wonders where an old registry went can find it.
    if (saved.setAside)
        qWarning().noquote() << *saved.setAside;
    if (!saved.failure)
        return;
    const QString &message = *saved.failure;
    if (playerPresent) {
        QMessageBox::warning(this, ApplicationTitle, message);
    } else {
        qWarning().noquote() << message;
        unattendedSaveFailed = true;
    }
}

void Form1::ListView2_ItemClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView2);
    if (!row)
        return;
    const VersionEntry entry = entryOfRow(row);
    TextDisplayName->setText(entry.displayName);
    TextVersionString->setText(entry.versionString);
    TextExePath->setText(entry.exePath);
}

void Form1::TextDisplayName_Change()
{
    storeInSelectedRow(ListView2, NameColumn, TextDisplayName->text());
}

void Form1::TextVersionString_Change()
{
    storeInSelectedRow(ListView2, VersionColumn, TextVersionString->text());
}

void Form1::TextExePath_Change()
{
    storeInSelectedRow(ListView2, ExeColumn, TextExePath->text());
}

void Form1::Command2_Click()
{
    appendRow(ListView2, {});
    ListView2->setCurrentItem(ListView2->topLevelItem(ListView2->topLevelItemCount() - 1));
    ListView2_ItemClick();
    // The player names the new entry first.
    TextDisplayName->setFocus(Qt::OtherFocusReason);
}

void Form1::Command3_Click()
{
    if (ListView2->topLevelItemCount() <= 1) {
        QMessageBox::warning(this, ApplicationTitle, tr("There must be at least one entry in the list."));
        return;
    }
    delete selectedRow(ListView2);
    ListView2->setCurrentItem(ListView2->topLevelItem(0));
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
        TextExePath->setText(chosen);
}
