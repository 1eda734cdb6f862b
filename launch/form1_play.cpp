// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// The Play button: the registered executable, the switch texts read from the
// controls, and the start of the game. The rules live in launch/commandline.h
// and launch/gamecommand.h; these methods only read the window and tell the
// player what went wrong.
#include "app/form1.h"

#include "launch/commandline.h"
#include "launch/gamecommand.h"
#include "versions/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace {

bool isTicked(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

// Texts from the registry and the player go out as typed, never read as markup.
void tellPlayer(Form1 &form, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, message, QMessageBox::Ok, &form);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool playerAcceptsDefault(Form1 &form)
{
    const QString question = QStringLiteral("No executable has been registered for this game version (")
                             + form.ComboVer->currentText()
                             + QStringLiteral("). Attempt to join using the default game executable?");
    QMessageBox box(QMessageBox::Question, ApplicationTitle, question, QMessageBox::Yes | QMessageBox::No, &form);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

QString defaultExecutable(const Form1 &form)
{
    return form.firstVersionEntry().value_or(VersionEntry{}).exePath;
}

} // namespace

QString Form1::FindVersionExe(const QString &displayName) const
{
    return entryWithDisplayName(versionEntries(), displayName).value_or(VersionEntry{}).exePath;
}

QString Form1::GetPlayerArgs() const
{
    return launch::playerArgs({.veltroEdition = VeltroEdition,
                               .veltroCharacter = ComboChar->currentIndex(),
                               .classicCharacter = ComboChar2->currentIndex(),
                               .name = TextName->text(),
                               .colourIndex = ComboColour->currentIndex()});
}

launch::JoinArgs Form1::GetJoinArgs() const
{
    return launch::joinArgs({.server = TextServer->text(),
                             .team = ComboTeam->currentText(),
                             .noDownload = isTicked(CheckDL),
                             .noFiles = isTicked(CheckFiles)});
}

QString Form1::GetHostArgs() const
{
    return launch::hostArgs({.gameType = ComboGameType->currentText(),
                             .timeLimit = TextTime->text(),
                             .initialMap = TextInitMap->text(),
                             .maxPlayers = TextMaxPlay->text(),
                             .dedicated = isTicked(CheckDedicated),
                             .advertise = isTicked(CheckAdvertise)});
}

void Form1::Command1_Click()
{
    QString exe = FindVersionExe(ComboVer->currentText());
    if (exe.isEmpty() && playerAcceptsDefault(*this))
        exe = defaultExecutable(*this);
    if (exe.isEmpty())
        return;

    const launch::JoinArgs modeArgs = OptJoin->isChecked() ? GetJoinArgs() : GetHostArgs();
    if (const auto *refusal = std::get_if<launch::Refusal>(&modeArgs)) {
        tellPlayer(*this, refusal->message);
        return;
    }

    const launch::GameCommand command =
        launch::gameCommand(exe, std::get<QString>(modeArgs) + GetPlayerArgs(), launch::SearchPlaces::ofThisProgram());
    if (const auto *error = std::get_if<launch::LaunchError>(&command)) {
        tellPlayer(*this, error->message);
        return;
    }
    if (const auto error = launch::startGame(std::get<launch::LaunchCommand>(command)))
        tellPlayer(*this, error->message);
}
