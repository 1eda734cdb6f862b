// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "tests/support/modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace testkit {

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton answer, std::function<void(QDialog *)> otherDialog)
    : answerButton(answer), otherDialog(std::move(otherDialog))
{
    QObject::connect(&poll, &QTimer::timeout, [this] { answerOpenDialog(); });
    poll.start(10);
}

ModalAnswerer::ModalAnswerer(std::function<void(QDialog *)> otherDialog)
    : ModalAnswerer(QMessageBox::Ok, std::move(otherDialog))
{
}

void ModalAnswerer::answerOpenDialog()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // A handler may wait for the dialog to fill in, which runs the event loop:
    // the poll rests meanwhile so that it does not answer the same dialog twice.
    poll.stop();
    ++answeredCount;
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        answer(box);
    else if (otherDialog)
        otherDialog(dialog);
    else
        dialog->reject();
    poll.start();
}

void ModalAnswerer::answer(QMessageBox *box)
{
    const QMessageBox::StandardButton defaultButton =
        box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), defaultButton,
                 box->textFormat()});
    QAbstractButton *button = box->button(answerButton) ? box->button(answerButton) : box->button(QMessageBox::Ok);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        box->done(QMessageBox::Cancel);
}

} // namespace testkit
