/*
 * Builds the System Information dialog from two plain-text labels, titles on the left and values
 * on the right, with a Close button below them. Titles and ShowSys each make thirteen CR LF-ended
 * lines that pair up by position, so a line added to one needs its partner at the same place in
 * the other. Form_Load fills the labels, sets the font, then sizes the dialog around the text and
 * centres it over its owner. ShowModal is the intended entry point: it creates, loads, runs and
 * deletes the dialog, because closing it only hides it.
 */
#include "dialogs/stdFSysInfo.h"

#include "dialogs/stdCSystem.h"
#include "platform/LineBreaks.h"
#include "platform/ModalRunner.h"
#include "platform/Twips.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommonGui.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr const char *kModule = "stdFSysInfo";
const QString kCrLf = QStringLiteral("\r\n");

constexpr double kWidth = 4800, kHeight = 3390;
constexpr double kTitlesLeft = 285, kTitlesTop = 105;
constexpr double kDataLeft = 1845, kDataTop = 120;
constexpr double kButtonWidth = 1215, kButtonHeight = 375;
constexpr double kMargin = 240;

QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

// A folder shown without its closing slash; an empty one stays empty.
QString withoutLast(const QString &dir) { return dir.left(std::max<qsizetype>(0, dir.size() - 1)); }

// A label shows the lines with Qt's own line breaks.
QString forLabel(const QString &text) { return linebreaks::toShown(text); }
} // namespace

stdFSysInfo::stdFSysInfo(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("stdFSysInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    setSizeGripEnabled(false);

    lblTitles = new QLabel(this);
    lblTitles->setObjectName(QStringLiteral("lblTitles"));
    lblTitles->setTextFormat(Qt::PlainText);
    lblTitles->move(twips::toPxX(kTitlesLeft), twips::toPxY(kTitlesTop));

    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setTextFormat(Qt::PlainText);
    // The values can be selected with the mouse, so the user can copy them.
    lblData->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblData->move(twips::toPxX(kDataLeft), twips::toPxY(kDataTop));

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Return to main program"));
    // As the default button, Close also answers Enter.
    cmdClose->setDefault(true);
    cmdClose->setAutoDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, guarded(kModule, "cmdClose_Click", [this] { cmdClose_Click(); }));

    // The smallest size; Form_Load can only make it larger.
    setFixedSize(twips::toPxX(kWidth), twips::toPxY(kHeight));
}

stdFSysInfo::~stdFSysInfo() = default;

void stdFSysInfo::ShowModal(QWidget *owner)
{
    // A QPointer becomes null if the dialog is destroyed while it runs, so the delete below then
    // deletes nothing.
    QPointer<stdFSysInfo> box = new stdFSysInfo(owner);
    // Loaded before it runs, so the labels are filled and the dialog sized before it first
    // appears.
    box->Form_Load();
    platform::runModal(box);
    // Closed, it is unloaded: the next opening gathers fresh values.
    delete box.data();
}

QString stdFSysInfo::Titles()
{
    // The order must match the values in ShowSys line by line.
    static const char *const titles[] = {
        "Total Memory:",      "Free Memory:",    "Windows Version:", "MS-DOS Version:", "Coprocessor:",
        "Under 32-bit:",      "Paging:",         "Processor: ",      "Mode: ",          "Windows Directory: ",
        "System Directory: ", "Computer Name: ", "User ID: ",
    };
    QString text;
    for (const char *t : titles)
        text += QLatin1String(t) + kCrLf;
    return text;
}

QString stdFSysInfo::ShowSys()
{
    Proc p(kModule, "ShowSys");
    QString text;
    p([&] {
        const stdCSystem sys;
        // One value per title, in the order of Titles.
        const QString lines[] = {
            QString::number(sys.TotalMemory()) + QStringLiteral(" KB"),
            QString::number(sys.FreeMemory()) + QStringLiteral(" KB"),
            sys.OS(),
            sys.DosVersion(),
            yesNo(sys.HasCoprocessor()),
            yesNo(sys.IsUnder32()),
            yesNo(sys.HasPaging()),
            sys.Processor(),
            sys.Mode(),
            withoutLast(sys.WindowsDir()),
            withoutLast(sys.SystemDir()),
            sys.ComputerName(),
            sys.UserID(),
        };
        for (const QString &line : lines)
            text += line + kCrLf;
    });
    return text;
}

void stdFSysInfo::Form_Load()
{
    Proc p(kModule, "Form_Load");
    p([&] { setWindowIcon(QIcon()); });
    p([&] { lblTitles->setText(forLabel(Titles())); });
    p([&] { lblData->setText(forLabel(ShowSys())); });
    p([&] {
        // The font is set before the labels size themselves below, so their sizes are measured in
        // the font they are shown in.
        stdBGenlCommon::SetFormFont(this, QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
                                    QStringLiteral("Arial Narrow"), false);
    });
    // The labels size themselves to their text. A Linux value (a kernel
    // release, a processor's model name) can run past the dialog's usual
    // width, so the dialog grows to show it whole rather than cutting it.
    p([&] {
        lblTitles->adjustSize();
        lblData->adjustSize();
        // The values start right of the longest title, wherever the
        // desktop's font ends it; the dialog widens with them.
        const int dataLeft = std::max(twips::toPxX(kDataLeft), lblTitles->geometry().right() + 1 + twips::toPxX(120));
        lblData->move(dataLeft, lblData->y());
        const int margin = twips::toPxX(kMargin);
        const int width = std::max(twips::toPxX(kWidth), lblData->geometry().right() + margin);
        // The button sits a margin below whichever label is taller.
        const int buttonTop =
            std::max(lblTitles->geometry().bottom(), lblData->geometry().bottom()) + twips::toPxY(kMargin);
        const int buttonW = twips::toPxX(kButtonWidth), buttonH = twips::toPxY(kButtonHeight);
        // Centred across the final width: a width of 320 and a button of 81 put it at x 119.
        cmdClose->setGeometry((width - buttonW) / 2, buttonTop, buttonW, buttonH);
        // Tall enough for the button and a margin under it, never below the base height.
        const int height = std::max(twips::toPxY(kHeight), buttonTop + buttonH + twips::toPxY(kMargin));
        setFixedSize(width, height);
    });
    p([&] {
        // With no owner the dialog keeps the position the system gives it.
        if (QWidget *owner = parentWidget()) {
            const QRect area = owner->frameGeometry();
            move(area.center() - rect().center());
        }
    });
}

// Only hides the dialog; ShowModal deletes it once runModal returns.
void stdFSysInfo::cmdClose_Click() { unloadForm(1); }

bool stdFSysInfo::unloadForm(int)
{
    // A second call, such as a close event after Close, does nothing.
    if (m_unloaded)
        return true;
    m_unloaded = true;
    hide();
    return true;
}

// Escape goes through close, and so through closeEvent, like the close box.
void stdFSysInfo::reject() { close(); }

void stdFSysInfo::closeEvent(QCloseEvent *e)
{
    unloadForm(0);
    // The close is always accepted: this dialog has nothing to keep or cancel.
    e->accept();
}
