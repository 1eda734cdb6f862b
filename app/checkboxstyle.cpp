// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zarvo Netgame Launcher developers
#include "app/checkboxstyle.h"

#include <QCoreApplication>
#include <QProxyStyle>

namespace {

// Wraps the application's style, changing only the two indicator sizes, and hands the same object
// to each caller.
constexpr int BoxPixels = 13;

class CheckBoxStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return BoxPixels;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QStyle *checkBoxStyle()
{
    static CheckBoxStyle *const style = [] {
        auto *created = new CheckBoxStyle;
        // QWidget::setStyle takes no ownership, so the application becomes the parent; it must
        // exist before the first call, which creates the style.
        created->setParent(QCoreApplication::instance());
        return created;
    }();
    return style;
}
