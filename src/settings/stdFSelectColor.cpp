/*
 * Builds a fixed-size picker of sixteen framed swatches laid out in twips. Each swatch carries its
 * index as the "swatchIndex" property and is watched by the dialog's event filter. A left click,
 * or Space, Return or Enter on a focused swatch, goes to alabColor_Click, which records the index,
 * repaints and hides the dialog. Cancel and Esc only hide it, so m_selected keeps its value.
 * paintEvent marks the chosen swatch with an XOR dotted frame drawn on the dialog, and showEvent
 * centres the dialog over its owner and gives that swatch focus. Colours go in and out as packed
 * integers through SwatchColor.
 */
#include "settings/stdFSelectColor.h"

#include "platform/Twips.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommonGui.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr const char *kModule = "stdFSelectColor";

// Channels run from 0 to 255. The name becomes the swatch's accessible name and tooltip.
struct Swatch {
    int r, g, b;
    const char *name;
};
// A swatch's place in this table is its index and its grid cell: column i % 4, row i / 4. Index 6,
// Maroon, sits at column 2, row 1, at (720, 420) twips.
constexpr std::array<Swatch, stdFSelectColor::kSwatchCount> kSwatches{{
    {255, 255, 255, "White"},
    {192, 192, 192, "Silver"},
    {255, 0, 0, "Red"},
    {255, 255, 0, "Yellow"},
    {0, 0, 0, "Black"},
    {128, 128, 128, "Gray"},
    {128, 0, 0, "Maroon"},
    {128, 128, 0, "Olive"},
    {0, 255, 0, "Lime"},
    {0, 255, 255, "Aqua"},
    {0, 0, 255, "Blue"},
    {192, 0, 192, "Magenta"},
    {0, 128, 0, "Green"},
    {0, 128, 128, "Teal"},
    {0, 0, 128, "Navy"},
    {128, 0, 128, "Purple"},
}};

// Column lefts and row tops in twips, one table for both axes. Cells are 300 twips apart and
// swatches are 270 wide, which leaves a 30-twip gap.
constexpr double kGrid[4] = {120, 420, 720, 1020};
constexpr double kSwatchSize = 270;
constexpr double kWidth = 1395, kClientHeight = 1860;
} // namespace

stdFSelectColor::stdFSelectColor(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("stdFSelectColor"));
    setWindowTitle(QStringLiteral("Select Color"));
    setSizeGripEnabled(false);

    // Each swatch is a boxed QFrame filled with its colour through the palette's Window role,
    // which needs setAutoFillBackground.
    for (int i = 0; i < kSwatchCount; ++i) {
        auto *s = new QFrame(this);
        s->setObjectName(QStringLiteral("alabColor(%1)").arg(i));
        s->setFrameShape(QFrame::Box);
        s->setLineWidth(1);
        s->setAutoFillBackground(true);
        QPalette pal = s->palette();
        pal.setColor(QPalette::Window, QColor(kSwatches[i].r, kSwatches[i].g, kSwatches[i].b));
        pal.setColor(QPalette::WindowText, Qt::black);
        s->setPalette(pal);
        s->setGeometry(twips::toPx(kGrid[i % 4], kGrid[i / 4], kSwatchSize, kSwatchSize));
        // StrongFocus lets Tab and clicks focus a swatch, so the filter receives its key presses.
        s->setFocusPolicy(Qt::StrongFocus);
        s->setAccessibleName(QString::fromLatin1(kSwatches[i].name));
        s->setToolTip(QString::fromLatin1(kSwatches[i].name));
        // eventFilter reads this property both to tell swatches from other watched objects and to
        // learn which swatch was hit.
        s->setProperty("swatchIndex", i);
        s->installEventFilter(this);
        alabColor[i] = s;
    }

    linSeparator = new QFrame(this);
    linSeparator->setObjectName(QStringLiteral("linSeparator"));
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Sunken);
    linSeparator->setGeometry(twips::toPx(60, 1365, kWidth - 120, 30));

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::toPx(210, 1440, 975, 315));
    // Cancel does not become the default button when it takes focus.
    cmdCancel->setAutoDefault(false);
    // guarded turns any failure in the handler into a report, so nothing is thrown out of the
    // signal.
    connect(cmdCancel, &QPushButton::clicked, this, guarded(kModule, "cmdCancel_Click", [this] { cmdCancel_Click(); }));

    // Uses the first of the three font names that is installed.
    stdBGenlCommon::SetFormFont(this, QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Arial Narrow"), false);
    // The picker's outer size less its frame and caption, with room for
    // Cancel under the swatches.
    setFixedSize(twips::toPxX(kWidth), twips::toPxY(kClientHeight));
}

stdFSelectColor::~stdFSelectColor() = default;

qint32 stdFSelectColor::SwatchColor(int index)
{
    // at() throws std::out_of_range for an index outside 0 to 15; inside a Proc step that becomes
    // error 51.
    const Swatch &s = kSwatches.at(static_cast<size_t>(index));
    // Packs the channels into one number. Maroon gives 128, Blue gives 65536 × 255 = 16711680, and
    // Teal gives 256 × 128 + 65536 × 128 = 8421376.
    return s.r + 256 * s.g + 65536 * s.b;
}

qint32 stdFSelectColor::SelectedColor() const { return SwatchColor(m_selected); }

void stdFSelectColor::setSelectedColor(qint32 nSetting)
{
    // The loop stops at the first match, and a value that no swatch has leaves m_selected
    // unchanged.
    for (int i = 0; i < kSwatchCount; ++i) {
        if (SwatchColor(i) == nSetting) {
            m_selected = i;
            break;
        }
    }
    // Repaints the dialog so the dotted mark follows the selection.
    update();
}

void stdFSelectColor::alabColor_Click(int index)
{
    // Ignores any index outside the table, so m_selected stays in range for paintEvent and
    // SelectedColor.
    if (index < 0 || index >= kSwatchCount)
        return;
    m_selected = index;
    update();
    // The picker is hidden rather than destroyed, so its owner can still read SelectedColor
    // afterwards.
    hide();
}

void stdFSelectColor::cmdCancel_Click() { hide(); }

// Esc, which QDialog sends to reject(), only hides the picker, as Cancel does.
void stdFSelectColor::reject() { cmdCancel_Click(); }

void stdFSelectColor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (QWidget *owner = parentWidget()) {
        const QRect o = owner->frameGeometry();
        // Puts the dialog's centre on the owner's frame centre. An owner centred at (500, 400) and
        // a 200 × 300 frame move the dialog to (400, 250).
        move(o.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // Keyboard selection starts at the current colour.
    if (alabColor[m_selected] != nullptr)
        alabColor[m_selected]->setFocus();
}

bool stdFSelectColor::eventFilter(QObject *watched, QEvent *e)
{
    // Objects without the property fall through to the base filter untouched.
    const QVariant index = watched->property("swatchIndex");
    if (index.isValid()) {
        const int i = index.toInt();
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            guarded(kModule, "alabColor_Click", [this, i] { alabColor_Click(i); })();
            // Returning true consumes the press, so the frame itself never sees it.
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                guarded(kModule, "alabColor_Click", [this, i] { alabColor_Click(i); })();
                return true;
            }
        }
        // Focus changes repaint the dialog; the events still go on to the base filter.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            update();
    }
    return QDialog::eventFilter(watched, e);
}

// The selected swatch carries a dotted mark one pixel outside it.
void stdFSelectColor::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QFrame *s = alabColor[m_selected];
    if (s == nullptr)
        return;
    QPainter painter(this);
    // XOR with a white pen inverts the pixels beneath, so the mark shows on any swatch colour,
    // white included.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setStyle(Qt::DotLine);
    pen.setWidth(1);
    painter.setPen(pen);
    // Swatches are children of the dialog, so their geometry is already in the painter's
    // coordinates. A swatch at (10, 10) of size 20 × 20 gives the rect (9, 9, 21 × 21) after the
    // adjustment, and the lines fall at x = 9 and x = 30, just outside pixels 10 to 29.
    const QRect r = s->geometry();
    // One pixel outside the swatch on every side.
    painter.drawRect(QRect(r.left() - 1, r.top() - 1, r.width() + 2, r.height() + 2).adjusted(0, 0, -1, -1));
}
