// The month window as the month build sees it.
#include "monthview/stdFCalMo.h"

#include "dates/DateValue.h"
#include "platform/FormRegistry.h"
#include "platform/LineBreaks.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>

QString stdFCalMo::moText() const { return boxes->tbxMoDisplay->text(); }

void stdFCalMo::setMoText(const QString &text)
{
    if (boxes->tbxMoDisplay->text() != text)
        boxes->tbxMoDisplay->setText(text);
}

QString stdFCalMo::yrText() const { return boxes->tbxYrDisplay->text(); }

void stdFCalMo::setYrText(const QString &text)
{
    if (boxes->tbxYrDisplay->text() != text)
        boxes->tbxYrDisplay->setText(text);
}

void stdFCalMo::beginUpdate()
{
    // The build is about to refill the cells: nothing typed may be lost to it,
    // whatever did or did not tell the cell it was left.
    if (m_updateDepth == 0)
        storeTypedMemos();
    if (m_updateDepth++ == 0)
        central->setUpdatesEnabled(false);
}

void stdFCalMo::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        central->setUpdatesEnabled(true);
}

void stdFCalMo::showBanner(double left, double top, const QString &text)
{
    // Before the window is first shown its client area is the window less
    // the menu bar.
    const QSize area = central->isVisible() ? central->size() : size() - QSize(0, menuBar()->sizeHint().height());
    tbxBanner->showInside(left, top, text, area);
}

void stdFCalMo::hideBanner() { tbxBanner->hide(); }
