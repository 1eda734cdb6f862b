// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
// Answers the modal dialogs a window opens while the test's click or close
// waits for them, and notes what each message box showed.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

namespace testkit {

struct SeenMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
};

class ModalAnswerer
{
public:
    // While it lives, presses `answer` on every message box that opens (OK
    // when the box has no such button, and closes it when it has neither).
    // Any other modal dialog goes to `otherDialog`, which must close it; by
    // default it is rejected.
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok,
                           std::function<void(QDialog *)> otherDialog = {});
    // Hands every modal dialog that is not a message box to `otherDialog`.
    explicit ModalAnswerer(std::function<void(QDialog *)> otherDialog);

    // The message boxes answered so far, in the order they opened.
    const QList<SeenMessage> &messages() const { return seen; }
    // Every dialog answered so far, message boxes included.
    int answered() const { return answeredCount; }

private:
    void answerOpenDialog();
    void answer(QMessageBox *box);

    QMessageBox::StandardButton answerButton;
    std::function<void(QDialog *)> otherDialog;
    QTimer poll;
    QList<SeenMessage> seen;
    int answeredCount = 0;
};

} // namespace testkit
