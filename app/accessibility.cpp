// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/accessibility.h"

#include "app/updown.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace {

// Gives Qt's accessibility layer its view of the launcher's widgets. Qt passes an object and a
// class name to launcherInterface, which answers for UpDown and Form1 and returns null for the
// rest, so that Qt looks further. UpDownAccessible keeps no value of its own: its calls read or
// set the live spin button.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownAccessible(UpDown *spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the value interface can lie at another address
        // than the object's start, and a void pointer carries no type to correct it by.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(spin()->value());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant &value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->increment(); }

private:
    UpDown *spin() const { return static_cast<UpDown *>(widget()); }
};

QAccessibleInterface *launcherInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // The class name is what makes the downcast valid.
    if (className == QLatin1String("UpDown"))
        return new UpDownAccessible(static_cast<UpDown *>(object));
    // A top-level window of its own kind, not a pane inside another.
    if (className == QLatin1String("Form1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(launcherInterface);
}

QString withoutAccessKey(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark with nothing after it stays: "R&&D" gives "R&D", but "Save&" remains "Save&".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}
