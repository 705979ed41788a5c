/*
 * Window helpers that keep failures from escaping, through Proc steps or catch-all blocks.
 * CenterForm centres a window on the screen's work area. The two SetFormFont overloads apply the
 * first installed of three font names, either to a window and the children that share its window
 * or to the print form.
 */
#include "shell/stdBGenlCommonGui.h"

#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdFCalPrt.h"
#include "shell/RtError.h"

#include <QWidget>
#include <cmath>

namespace stdBGenlCommon {

void CenterForm(QWidget *window)
{
    Proc p("stdBGenlCommon", "CenterForm");
    QRectF area;
    // haveArea is set only after workAreaTwips returns, so a failed lookup leaves the window where
    // it is.
    bool haveArea = false;
    p([&] {
        area = platform::services().screen->workAreaTwips();
        haveArea = true;
    });
    if (!haveArea || window == nullptr)
        return;
    p([&] {
        // A minimised window is restored before its frame is measured.
        if (window->isMinimized())
            window->showNormal();
    });
    p([&] {
        const QRect frame = window->frameGeometry();
        const double w = twips::fromPxX(frame.width());
        const double h = twips::fromPxY(frame.height());
        // Works in twips and rounds before converting back. A 12000-twip-wide area and a 4000-twip
        // window put the left edge at area.left() + 4000.
        const double left = area.left() + std::round((area.width() - w) / 2);
        const double top = area.top() + std::round((area.height() - h) / 2);
        window->move(twips::toPxX(left), twips::toPxY(top));
    });
}

QString SetFormFont(QWidget *window, const QString &name1, const QString &name2, const QString &name3, bool italic)
{
    QString chosen = name1;
    try {
        if (window == nullptr)
            return chosen;
        // A name counts as refused unless it, or a metric-compatible stand-in,
        // is installed.
        if (!fontnames::isInstalled(chosen))
            chosen = name2;
        if (!fontnames::isInstalled(chosen))
            chosen = name3;
        QFont wf = window->font();
        fontnames::setFamily(wf, chosen);
        window->setFont(wf);
        const auto children = window->findChildren<QWidget *>();
        for (QWidget *w : children) {
            // A dialog or other window owned by this one keeps its own fonts.
            if (w->window() != window)
                continue;
            // Size and weight are read before the family changes and set again after it, so only
            // the family and italic change.
            QFont f = w->font();
            const double size = f.pointSizeF();
            const bool bold = f.bold();
            fontnames::setFamily(f, chosen);
            f.setPointSizeF(size);
            f.setBold(bold);
            f.setItalic(italic);
            w->setFont(f);
        }
    } catch (...) {
        // Font failures are passed over.
    }
    return chosen;
}

QString SetFormFont(stdFCalPrt &form, const QString &name1, const QString &name2, const QString &name3, bool italic)
{
    QString chosen = name1;
    try {
        if (!fontnames::isInstalled(chosen))
            chosen = name2;
        if (!fontnames::isInstalled(chosen))
            chosen = name3;
        // The print form takes only the name and italic flag; no child widgets are visited.
        form.setFontName(chosen);
        form.setFontItalic(italic);
    } catch (...) {
        // Font failures are passed over.
    }
    return chosen;
}

} // namespace stdBGenlCommon
