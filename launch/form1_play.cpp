// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Play button: the registered executable, the switch texts read from the
// controls, and the start of the game. The rules live in launch/commandline.h
// and launch/gamecommand.h; these methods only read the window and tell the
// player what went wrong.
#include "app/form1.h"

#include "app/playermessage.h"
#include "launch/commandline.h"
#include "launch/gamecommand.h"
#include "versions/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Only a full tick counts: a box in the partially checked state reads as off.
bool isTicked(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

// Yes is the preselected button, and any result other than Yes counts as a refusal.
bool playerAcceptsDefault(QWidget *parent, const QString &version)
{
    const QString question = Form1::tr("No executable has been registered for this game version (%1). "
                                       "Attempt to join using the default game executable?")
                                 .arg(version);
    return tellPlayer(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace

// Empty both when no entry has this display name and when the entry holds no path; Command1_Click
// treats the two alike.
QString Form1::FindVersionExe(const QString &displayName) const
{
    return entryWithDisplayName(versionEntries(), displayName).value_or(VersionEntry{}).exePath;
}

// Both character positions go along, and playerArgs picks one by the edition. A list without a
// selection gives -1, which becomes the start-up choice: colour -1 reads entry 6 and sends "-color
// 7".
QString Form1::GetPlayerArgs() const
{
    return launch::playerArgs({.veltroEdition = VeltroEdition,
                               .veltroCharacter = ui.ComboChar->currentIndex(),
                               .classicCharacter = ui.ComboChar2->currentIndex(),
                               .name = ui.TextName->text(),
                               .colourIndex = ui.ComboColour->currentIndex()});
}

// The team travels as its text, so the list must show the exact names of Teams: "Either" is
// recognised by comparison and adds no switch.
std::variant<QString, launch::Refusal> Form1::GetJoinArgs() const
{
    return launch::joinArgs({.server = ui.TextServer->text(),
                             .team = ui.ComboTeam->currentText(),
                             .noDownload = isTicked(ui.CheckDL),
                             .noFiles = isTicked(ui.CheckFiles)});
}

// A typed game type that matches no name goes out as number 1, that of "Match".
QString Form1::GetHostArgs() const
{
    return launch::hostArgs({.gameType = ui.ComboGameType->currentText(),
                             .timeLimit = ui.TextTime->text(),
                             .initialMap = ui.TextInitMap->text(),
                             .maxPlayers = ui.TextMaxPlay->text(),
                             .dedicated = isTicked(ui.CheckDedicated),
                             .advertise = isTicked(ui.CheckAdvertise)});
}

void Form1::Command1_Click()
{
    stopSlotWait();
    QString exe = FindVersionExe(ui.ComboVer->currentText());
    // The fallback can be empty too, when nothing is registered; like a refusal, that ends the
    // click without a further message.
    if (exe.isEmpty() && playerAcceptsDefault(this, ui.ComboVer->currentText()))
        exe = firstVersionEntry().value_or(VersionEntry{}).exePath;
    if (exe.isEmpty())
        return;

    // Only joining can yield a Refusal; the host text is converted to the same variant.
    const launch::JoinArgs modeArgs = ui.OptJoin->isChecked() ? GetJoinArgs() : GetHostArgs();
    if (const auto *refusal = std::get_if<launch::Refusal>(&modeArgs)) {
        tellPlayer(this, QMessageBox::Warning, refusal->message);
        return;
    }

    // Each switch text starts with its own blank, so the two join without a separator.
    const launch::GameCommand command =
        launch::gameCommand(exe, std::get<QString>(modeArgs) + GetPlayerArgs(), launch::SearchPlaces::ofThisProgram());
    if (const auto *error = std::get_if<launch::LaunchError>(&command)) {
        tellPlayer(this, QMessageBox::Warning, error->message);
        return;
    }
    if (const auto error = launch::startGame(std::get<launch::LaunchCommand>(command))) {
        tellPlayer(this, QMessageBox::Warning, error->message);
        return;
    }
    // Reached only once the process was spawned, which does not tell whether the game got onto the
    // server.
    if (ui.OptJoin->isChecked())
        keepJoinedServer();
}
