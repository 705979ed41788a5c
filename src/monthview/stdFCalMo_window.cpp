// What other windows ask of the month window (IMonthWindow).
#include "monthview/stdFCalMo.h"

#include "platform/FontNames.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

IMonthWindow *IMonthWindow::find() { return dynamic_cast<IMonthWindow *>(forms::find(QStringLiteral("stdFCalMo"))); }

void stdFCalMo::bringForward()
{
    show();
    raise();
    activateWindow();
}

QString stdFCalMo::monthText() const { return tbxMoDisplay->text(); }
QString stdFCalMo::yearText() const { return tbxYrDisplay->text(); }
void stdFCalMo::setMonthText(const QString &text) { tbxMoDisplay->setText(text); }
void stdFCalMo::setYearText(const QString &text) { tbxYrDisplay->setText(text); }
stdBDateOps::ITextBox &stdFCalMo::monthBox() { return *m_monthBox; }
stdBDateOps::ITextBox &stdFCalMo::dayBox() { return *m_dayBox; }
QRect stdFCalMo::yearBoxGeometry() const { return tbxYrDisplay->geometry(); }
QPoint stdFCalMo::yearSpinPos() const { return pbxSpinYr->pos(); }

void stdFCalMo::setHeadingVisible(bool visible) { lblHeading->setVisible(visible); }

void stdFCalMo::setHeading(const QString &text, const QString &family)
{
    lblHeading->setText(text);
    QFont f = lblHeading->font();
    fontnames::setFamily(f, family);
    lblHeading->setFont(f);
    lblHeading->adjustSize();
}

void stdFCalMo::setHeadingPointSize(double points)
{
    QFont f = lblHeading->font();
    f.setPointSizeF(points);
    lblHeading->setFont(f);
    lblHeading->adjustSize();
}

void stdFCalMo::startBanner(const QString &text, double left, double top) { tbxBanner->start(text, left, top); }
