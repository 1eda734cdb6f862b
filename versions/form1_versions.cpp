// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Game Versions page: the rows of ListView2 are the registry while the
// program runs; they are read from versions.csv at start-up and written back
// when the window unloads. The edit boxes write through to the selected row.
#include "app/form1.h"

#include "versions/registry.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

namespace {

enum Column { NameColumn = 0, VersionColumn = 1, ExeColumn = 2 };

void appendRow(QTreeWidget *list, const VersionEntry &entry)
{
    new QTreeWidgetItem(list, {entry.displayName, entry.versionString, entry.exePath});
}

QList<VersionEntry> rowEntries(const QTreeWidget *list)
{
    QList<VersionEntry> entries;
    for (int position = 0; position < list->topLevelItemCount(); ++position) {
        const QTreeWidgetItem *row = list->topLevelItem(position);
        entries.append({row->text(NameColumn), row->text(VersionColumn), row->text(ExeColumn)});
    }
    return entries;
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

void Form1::LoadVersions()
{
    QList<VersionEntry> entries = loadRegistryFile(registryFile);
    if (entries.isEmpty())
        entries = defaultVersionEntries();
    for (const VersionEntry &entry : entries)
        appendRow(ListView2, entry);
}

void Form1::SaveVersions()
{
    const std::optional<QString> failure =
        saveRegistryFile(registryFile, writeVersionEntries(rowEntries(ListView2)));
    if (!failure)
        return;
    const QString message = tr("The game versions could not be saved to %1.\n\n%2")
                                .arg(QDir::toNativeSeparators(registryFile), *failure);
    if (playerPresent)
        QMessageBox::warning(this, ApplicationTitle, message);
    else
        qWarning().noquote() << message;
}

void Form1::ListView2_ItemClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView2);
    if (!row)
        return;
    TextDisplayName->setText(row->text(NameColumn));
    TextVersionString->setText(row->text(VersionColumn));
    TextExePath->setText(row->text(ExeColumn));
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
