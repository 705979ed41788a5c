// What other windows ask of the month window (IMonthWindow).
#include "monthview/stdFCalMo.h"

#include "platform/FontNames.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

// Looks up the loaded window registered as "stdFCalMo" and casts it, so the result is null when no
// such window is loaded or when the window found does not implement IMonthWindow.
IMonthWindow *IMonthWindow::find() { return dynamic_cast<IMonthWindow *>(forms::find(QStringLiteral("stdFCalMo"))); }

void stdFCalMo::bringForward()
{
    // Showing comes first so that a hidden window is visible before it is raised and given focus.
    show();
    raise();
    activateWindow();
}

QString stdFCalMo::monthText() const { return boxes->tbxMoDisplay->text(); }
QString stdFCalMo::yearText() const { return boxes->tbxYrDisplay->text(); }
// Unlike setMoText, this sets the text without first comparing it with the box's current text.
void stdFCalMo::setMonthText(const QString &text) { boxes->tbxMoDisplay->setText(text); }
void stdFCalMo::setYearText(const QString &text) { boxes->tbxYrDisplay->setText(text); }
stdBDateOps::ITextBox &stdFCalMo::monthBox() { return boxes->monthBox(); }
stdBDateOps::ITextBox &stdFCalMo::dayBox() { return boxes->dayBox(); }
QRect stdFCalMo::yearBoxGeometry() const { return boxes->tbxYrDisplay->geometry(); }
QPoint stdFCalMo::yearSpinPos() const { return boxes->pbxSpinYr->pos(); }

void stdFCalMo::setHeadingVisible(bool visible) { lblHeading->setVisible(visible); }

void stdFCalMo::setHeading(const QString &text, const QString &family)
{
    lblHeading->setText(text);
    QFont f = lblHeading->font();
    fontnames::setFamily(f, family);
    lblHeading->setFont(f);
    // Text and font are both set before adjustSize, so the label is sized for the new text in the
    // new font.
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
