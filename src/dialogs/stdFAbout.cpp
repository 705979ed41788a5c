/*
 * Builds and runs the fixed-size About box. Its geometry is given in twips and converted with
 * twips::toPx, and coloured outline frames sit beneath the labels and buttons. ShowModal creates
 * the box, fills it through Form_Load and runs it modally before deleting it. O&K and a close
 * request both go through unloadForm, which only hides the box. The System Info button opens
 * stdFSysInfo over it.
 */
#include "dialogs/stdFAbout.h"

#include "dialogs/stdFSysInfo.h"
#include "platform/ModalRunner.h"
#include "platform/Twips.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdBGenlCommonGui.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr const char *kModule = "stdFAbout";

// Sizes are in twips; conversion to pixels happens where each one is used.
constexpr double kWidth = 6975, kHeight = 5760;
constexpr double kIconSize = 480;
constexpr double kTextLeft = 240, kTextWidth = 6465, kTextHeight = 285;

// An outline drawn over nothing: the box's coloured frames.
class FrameShape : public QWidget {
public:
    FrameShape(QWidget *parent, const char *name, QColor colour, int width, const QRect &area)
        : QWidget(parent), m_colour(colour), m_width(width)
    {
        setObjectName(QLatin1String(name));
        // The frames ignore the mouse, so clicks pass to whatever lies under them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(area);
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(m_colour, m_width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A pen is centred on its path, so insetting the rectangle by half the width keeps the
        // whole stroke inside the widget. The miter join keeps the corners square.
        const double half = m_width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    QColor m_colour;
    int m_width;
};

QLabel *centredLabel(QWidget *parent, const char *name, double top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(twips::toPx(kTextLeft, top, kTextWidth, kTextHeight));
    return label;
}

QLabel *iconLabel(QWidget *parent, const char *name, double left)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(twips::toPx(left, 480, kIconSize, kIconSize));
    return label;
}

// The month window's icon, which both main windows carry.
QIcon mainIcon(QWidget *owner)
{
    if (FormBase *month = forms::find(QStringLiteral("stdFCalMo")))
        return month->formWidget()->windowIcon();
    return owner != nullptr ? owner->windowIcon() : QIcon();
}
} // namespace

stdFAbout::stdFAbout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("stdFAbout"));
    setWindowTitle(QStringLiteral("About"));
    setSizeGripEnabled(false);

    // The frames first, so everything else sits on top of them.
    shpBorderOuter = new FrameShape(this, "shpBorderOuter", QColor(0, 0, 255), 1, twips::toPx(45, 45, 6885, 5670));
    shpBorderMiddle =
        new FrameShape(this, "shpBorderMiddle", QColor(255, 255, 0), 2, twips::toPx(105, 105, 6765, 5550));
    shpBorderInner = new FrameShape(this, "shpBorderInner", QColor(0, 0, 192), 1, twips::toPx(180, 180, 6615, 5400));

    imgLeftIcon = iconLabel(this, "imgLeftIcon", 600);
    // The right icon mirrors the left one: 600 twips in from the right edge, so its left is 6975 -
    // 600 - 480 = 5895.
    imgRightIcon = iconLabel(this, "imgRightIcon", 6975 - 600 - kIconSize);
    imgLeftIcon->setAccessibleName(QStringLiteral("Dayvane icon"));
    imgRightIcon->setAccessibleName(QStringLiteral("Dayvane icon"));

    pnlTitle = new QFrame(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlTitle->setGeometry(twips::toPx(1320, 390, 4335, 660));
    lblTitle = new QLabel(pnlTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(pnlTitle->contentsRect());
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(12);
    lblTitle->setFont(titleFont);

    lblVersion = centredLabel(this, "lblVersion", 1275);
    lblCompatibility = centredLabel(this, "lblCompatibility", 1755);
    // Linux, not the systems the box once named.
    lblCompatibility->setText(QStringLiteral("  For Linux desktops (X11 and Wayland)"));

    linSeparator = new QFrame(this);
    linSeparator->setObjectName(QStringLiteral("linSeparator"));
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Plain);
    linSeparator->setLineWidth(2);
    // Each end is converted on its own so the line matches the rounding of toPx. Moving up one
    // pixel centres the 2-pixel line on 2310 twips.
    linSeparator->setGeometry(twips::toPxX(240), twips::toPxY(2310) - 1, twips::toPxX(6705) - twips::toPxX(240), 2);

    lblDescription = centredLabel(this, "lblDescription", 2850);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setToolTip(QStringLiteral("Get system information"));
    cmdSysInfo->setGeometry(twips::toPx(1440, 4695, 1815, 435));
    connect(cmdSysInfo, &QPushButton::clicked, this,
            guarded(kModule, "cmdSysInfo_Click", [this] { cmdSysInfo_Click(); }));

    cmdOK = new QPushButton(QStringLiteral("O&K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Return to main application"));
    cmdOK->setGeometry(twips::toPx(3720, 4695, 1815, 435));
    // As the default button, O&K answers Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, guarded(kModule, "cmdOK_Click", [this] { cmdOK_Click(); }));

    setFixedSize(twips::toPxX(kWidth), twips::toPxY(kHeight));
}

stdFAbout::~stdFAbout() = default;

void stdFAbout::ShowModal(QWidget *owner)
{
    // A QPointer is used because, if the box is destroyed while the modal loop runs, data()
    // becomes null and the delete does nothing.
    QPointer<stdFAbout> box = new stdFAbout(owner);
    box->Form_Load();
    platform::runModal(box);
    delete box.data();
}

QString stdFAbout::VersionText()
{
    return QStringLiteral("( Version %1.%2.%3 )")
        .arg(DAYVANE_VERSION_MAJOR)
        .arg(DAYVANE_VERSION_MINOR)
        .arg(DAYVANE_VERSION_PATCH);
}

void stdFAbout::Form_Load()
{
    Proc p(kModule, "Form_Load");
    p([&] {
        const QIcon icon = mainIcon(parentWidget());
        // The pixmap is drawn at the label's device pixel ratio so the icon is not upscaled on
        // high-density screens.
        const QPixmap pixmap = icon.pixmap(imgLeftIcon->size(), imgLeftIcon->devicePixelRatioF());
        imgLeftIcon->setPixmap(pixmap);
        imgRightIcon->setPixmap(pixmap);
    });
    p([&] { lblTitle->setText(stdBGenlCommon::gsAppTitle); });
    p([&] { lblVersion->setText(VersionText()); });
    p([&] { lblDescription->setText(QStringLiteral("Year 2000 compliant calendar program")); });
    p([&] {
        stdBGenlCommon::SetFormFont(this, QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
                                    QStringLiteral("Arial Narrow"), false);
    });
    p([&] {
        // The box is centred on the owner's frame; with no owner it stays where it was placed.
        if (QWidget *owner = parentWidget())
            move(owner->frameGeometry().center() - rect().center());
    });
}

void stdFAbout::cmdOK_Click() { unloadForm(1); }

void stdFAbout::cmdSysInfo_Click() { stdFSysInfo::ShowModal(this); }

bool stdFAbout::unloadForm(int)
{
    // m_unloaded makes repeated calls harmless. The box is only hidden here; ShowModal deletes it
    // after the modal run ends.
    if (m_unloaded)
        return true;
    m_unloaded = true;
    hide();
    return true;
}

void stdFAbout::closeEvent(QCloseEvent *e)
{
    unloadForm(0);
    // A close request is always accepted, after unloadForm has hidden the box.
    e->accept();
}

// The box has no close box; Escape does not put it away either, only O&K.
void stdFAbout::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
