/*
 * The Options dialog: it lays out its controls in twips, shows the run's option values from
 * stdBOptions, and on OK writes each choice both to those values and to the settings store, then
 * applies them to the month window. instance() makes the dialog and runs Form_Load once, which
 * checks the holiday list and starts a timer. The timer fills the font list once stdBPrintOps
 * reports its font arrays ready. Every program-driven show runs Form_Activate, which resets the
 * controls from the run's values, so edits left by Cancel are not shown again. The close box
 * unloads the dialog, and the next use builds a new one.
 */
#include "settings/stdFCalOpts.h"

#include "dates/stdBDateOps.h"
#include "model/stdBCal.h"
#include "monthview/IMonthWindow.h"
#include "platform/FontNames.h"
#include "platform/ModalRunner.h"
#include "platform/Services.h"
#include "platform/TextFit.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "settings/stdFSelectColor.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdBGenlCommonGui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

using namespace stdBOptions;

namespace {
// The module name that every guarded handler and step in this file reports under.
constexpr const char *kModule = "stdFCalOpts";
// The design size of the dialog in twips; the constructor fixes the window to it after conversion
// to pixels.
constexpr double kWidth = 8205, kHeight = 5895;
// The one calendar font that is shown in italics: OK makes the month italic for it, and the
// heading box does not turn italic off for it.
const QString kBrushScript = QStringLiteral("Brush Script MT");
// The guard of the font list's search.
constexpr int kMaxFonts = 10000;
// Help page of this dialog.
constexpr int kHelpContext = 6;

// Check boxes are stored as "1" or "0", so the store reads them back as numbers, not as "True" or
// "False".
QString stateText(const QCheckBox *box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// All geometry is given in twips relative to the parent frame, so moving a frame moves its
// controls with it.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, double l, double t, double w, double h)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    // Read by its own caption, not by the frame around it.
    f->setAccessibleName(caption.trimmed());
    f->setGeometry(twips::toPx(l, t, w, h));
    return f;
}

// The default width of 1170 twips suits the short captions; captions that are too wide are widened
// later by textfit::growAllToFit in the constructor.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, double l, double t, double w = 1170)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    // As high as the closest pair's spacing (the print options stand 240
    // twips apart), so no box covers the next.
    c->setGeometry(twips::toPx(l, t, w, 240));
    return c;
}

// Radio buttons in one parent frame are auto-exclusive, so each frame is its own group of choices.
QRadioButton *option(QWidget *parent, const QString &name, const QString &caption, double l, double t, double w = 1215)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setGeometry(twips::toPx(l, t, w, 255));
    return o;
}

// Checks button `index` of a group, or none when the index is out of range.
template <size_t N> void selectOption(const std::array<QRadioButton *, N> &buttons, int index)
{
    // An out-of-range index such as the area's start-up -1 clears the group. Auto-exclusivity is
    // switched off around each uncheck because Qt will not uncheck the checked button of an
    // exclusive group.
    if (index < 0 || index >= static_cast<int>(N)) {
        for (QRadioButton *b : buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        return;
    }
    // Checking one auto-exclusive button unchecks its siblings, so no explicit clear is needed.
    buttons[static_cast<size_t>(index)]->setChecked(true);
}

// Returns the index of the first checked button, or -1 when none is checked. OK relies on the -1
// to refuse a missing size or heading size.
template <size_t N> int selectedOption(const std::array<QRadioButton *, N> &buttons)
{
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

// The stored colour keeps red in the low byte, green in the next and blue in the third: for
// example 0x0000FF gives (255, 0, 0).
QColor colorOf(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Can be null; each use in this file checks it before calling into the month.
IMonthWindow *monthWindow() { return IMonthWindow::find(); }
} // namespace

// The 17 texts of the holiday list, one for each flag in gabHolidayChecked, in the same order.
const std::array<QString, 17> &stdFCalOpts::HolidayNames() { return stdBCal::HolidayListTexts(); }

// A fixed-size dialog with a title bar and a close box only.
stdFCalOpts::stdFCalOpts(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("stdFCalOpts"));
    setWindowTitle(QStringLiteral("Options"));
    setSizeGripEnabled(false);
    buildControls();
    // The form font is applied before the captions are measured, so growAllToFit sizes them in the
    // font they will show.
    stdBGenlCommon::SetFormFont(this, QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Arial Narrow"), false);
    // Set after the form-wide font, so the list ends up with its own bold Arial.
    lbxSelectHolidays->setFont(fontnames::makeFont(QStringLiteral("Arial"), 8.25, true));
    // Captions wider in the desktop's fonts than the design allowed for grow
    // to the right, where each frame has room.
    textfit::growAllToFit(this);
    // Re-placed after the growing step, because the wait notice may need more than its design
    // width.
    fitPleaseWait();
    setFixedSize(twips::toPxX(kWidth), twips::toPxY(kHeight));
}

stdFCalOpts::~stdFCalOpts() = default;

// Object names keep an index in parentheses, for example "optSize(2)", and that index is the value
// stored or held for the choice.
void stdFCalOpts::buildControls()
{
    // What the month shows.
    frmViewOptions = frame(this, "frmViewOptions", QStringLiteral("View"), 150, 165, 4200, 2655);
    ckbxViewHolidays = check(frmViewOptions, "ckbxViewHolidays", QStringLiteral("Holidays"), 1050, 360);
    ckbxViewMemos = check(frmViewOptions, "ckbxViewMemos", QStringLiteral("Memos"), 2220, 360);
    ckbxViewHeading = check(frmViewOptions, "ckbxViewHeading", QStringLiteral("Heading"), 1050, 630);
    ckbxViewBanner = check(frmViewOptions, "ckbxViewBanner", QStringLiteral("Banner"), 2220, 660);
    frmCurrentDayColor =
        frame(frmViewOptions, "frmCurrentDayColor", QStringLiteral("Color of Current Day"), 1215, 1095, 1710, 1140);
    // Shows the current day's colour as its background; setTodayColor changes the palette, which
    // is only painted with auto-fill on.
    lblTodayColor = new QLabel(frmCurrentDayColor);
    lblTodayColor->setObjectName(QStringLiteral("lblTodayColor"));
    lblTodayColor->setFrameShape(QFrame::Box);
    lblTodayColor->setAutoFillBackground(true);
    lblTodayColor->setGeometry(twips::toPx(390, 315, 900, 255));
    lblTodayColor->setAccessibleName(QStringLiteral("Color of Current Day"));
    cmdSelTodayColor = new QPushButton(QStringLiteral("Select Color"), frmCurrentDayColor);
    cmdSelTodayColor->setObjectName(QStringLiteral("cmdSelTodayColor"));
    cmdSelTodayColor->setGeometry(twips::toPx(255, 705, 1200, 315));
    // Buttons other than OK are not auto-default, so Enter still reaches OK while they have the
    // focus.
    cmdSelTodayColor->setAutoDefault(false);

    // How months print.
    frmPrintOptions = frame(this, "frmPrintOptions", QStringLiteral("Print"), 4500, 150, 3540, 2655);
    ckbxPrintBorder = check(frmPrintOptions, "ckbxPrintBorder", QStringLiteral("Border"), 2160, 360);
    ckbxPrintThumbnail = check(frmPrintOptions, "ckbxPrintThumbnail", QStringLiteral("Thumbnail"), 2160, 600);
    ckbxPrintColor = check(frmPrintOptions, "ckbxPrintColor", QStringLiteral("Color"), 2160, 840);
    ckbxPrintHeading = check(frmPrintOptions, "ckbxPrintHeading", QStringLiteral("Heading"), 2160, 1080);
    ckbxPrintBanner = check(frmPrintOptions, "ckbxPrintBanner", QStringLiteral("Banner"), 2160, 1335);
    frmSize = frame(frmPrintOptions, "frmSize", QStringLiteral("Size"), 225, 210, 1515, 1335);
    const QString sizes[4] = {QStringLiteral("3 x 5"), QStringLiteral("3.5 x 6.5"), QStringLiteral("5 x 6"),
                              QStringLiteral("8.5 x 11")};
    // Four size buttons 270 twips apart. Button i stands for stored print size i (0 to 3).
    for (int i = 0; i < 4; ++i)
        optSize[i] = option(frmSize, QStringLiteral("optSize(%1)").arg(i), sizes[i], 180, 270 + 270 * i);
    frmOrient = frame(frmPrintOptions, "frmOrient", QStringLiteral("Orientation"), 225, 1620, 1515, 885);
    optOrientation[0] = option(frmOrient, QStringLiteral("optOrientation(0)"), QStringLiteral("Portrait"), 180, 270);
    optOrientation[1] = option(frmOrient, QStringLiteral("optOrientation(1)"), QStringLiteral("Landscape"), 180, 540);
    frmArea = frame(frmPrintOptions, "frmArea", QStringLiteral("Area"), 1950, 1620, 1365, 885);
    // Large is index 1 even though it sits above Small, matching gbPrintAreaLarge and
    // gnAreaChoice.
    optArea[1] = option(frmArea, QStringLiteral("optArea(1)"), QStringLiteral("Large"), 180, 255, 1035);
    optArea[0] = option(frmArea, QStringLiteral("optArea(0)"), QStringLiteral("Small"), 180, 540, 1035);

    // Which holidays appear.
    frmHolidayOptions = frame(this, "frmHolidayOptions", QStringLiteral("Holidays"), 150, 2820, 4200, 2355);
    lbxSelectHolidays = new QListWidget(frmHolidayOptions);
    lbxSelectHolidays->setObjectName(QStringLiteral("lbxSelectHolidays"));
    lbxSelectHolidays->setGeometry(twips::toPx(315, 270, 3585, 1980));
    lbxSelectHolidays->setAccessibleName(QStringLiteral("Holidays shown"));

    // The calendar font.
    frmFont = frame(this, "frmFont", QStringLiteral("Font"), 4500, 2820, 3555, 975);
    cbobxCalFont = new QComboBox(frmFont);
    cbobxCalFont->setObjectName(QStringLiteral("cbobxCalFont"));
    cbobxCalFont->setEditable(false);
    cbobxCalFont->setGeometry(twips::toPx(255, 435, 3090, 330));
    cbobxCalFont->setAccessibleName(QStringLiteral("Calendar font"));
    // Hidden until the timer finds the font arrays still being built, or finds no printer fonts.
    lblPleaseWait = new QLabel(QStringLiteral(" Checking fonts.  Please wait."), frmFont);
    lblPleaseWait->setObjectName(QStringLiteral("lblPleaseWait"));
    lblPleaseWait->setFrameShape(QFrame::Box);
    lblPleaseWait->setGeometry(twips::toPx(660, 165, 2310, 255));
    lblPleaseWait->hide();

    // The heading.
    frmCustomHeadingOptions = frame(this, "frmCustomHeadingOptions", QStringLiteral("Heading"), 4500, 3900, 3555, 1275);
    lblTextTitle = new QLabel(QStringLiteral("Text:"), frmCustomHeadingOptions);
    lblTextTitle->setObjectName(QStringLiteral("lblTextTitle"));
    lblTextTitle->setGeometry(twips::toPx(120, 300, 435, 255));
    tbxHeadingText = new QLineEdit(frmCustomHeadingOptions);
    tbxHeadingText->setObjectName(QStringLiteral("tbxHeadingText"));
    tbxHeadingText->setGeometry(twips::toPx(570, 240, 2775, 345));
    tbxHeadingText->setAccessibleName(QStringLiteral("Heading text"));
    lblTextTitle->setBuddy(tbxHeadingText);
    // The caption keeps a trailing space; frame() trims it for the accessible name.
    frmFontSize = frame(frmCustomHeadingOptions, "frmFontSize", QStringLiteral("Size "), 165, 555, 3180, 600);
    const QString headSizes[3] = {QStringLiteral("Small"), QStringLiteral("Normal"), QStringLiteral("Large")};
    const double headLefts[3] = {180, 1185, 2280};
    const double headWidths[3] = {975, 1065, 855};
    for (int i = 0; i < 3; ++i)
        optHeadFontSizeAdj[i] = option(frmFontSize, QStringLiteral("optHeadFontSizeAdj(%1)").arg(i), headSizes[i],
                                       headLefts[i], 255, headWidths[i]);

    // The default button, so Enter anywhere in the dialog runs OK.
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::toPx(2625, 5400, 975, 315));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::toPx(3840, 5400, 975, 315));
    cmdCancel->setAutoDefault(false);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setGeometry(twips::toPx(5040, 5400, 975, 315));
    cmdHelp->setAutoDefault(false);

    // Polls stdBPrintOps until its font arrays are ready. Form_Load starts it, the first tick
    // comes after 10 ms and later ticks every 100 ms.
    tmrCkFontArray = new QTimer(this);
    tmrCkFontArray->setObjectName(QStringLiteral("tmrCkFontArray"));
    tmrCkFontArray->setInterval(10);

    // Each handler runs through guarded under the module and a procedure name, so a failure is
    // reported under that name.
    connect(cmdOK, &QPushButton::clicked, this, guarded(kModule, "cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guarded(kModule, "cmdCancel_Click", [this] { cmdCancel_Click(); }));
    connect(cmdHelp, &QPushButton::clicked, this, guarded(kModule, "cmdHelp_Click", [this] { cmdHelp_Click(); }));
    connect(cmdSelTodayColor, &QPushButton::clicked, this,
            guarded(kModule, "cmdSelTodayColor_Click", [this] { cmdSelTodayColor_Click(); }));
    connect(cbobxCalFont, &QComboBox::currentIndexChanged, this,
            guarded(kModule, "cbobxCalFont_Click", [this] { cbobxCalFont_Click(); }));
    connect(tmrCkFontArray, &QTimer::timeout, this,
            guarded(kModule, "tmrCkFontArray_Timer", [this] { tmrCkFontArray_Timer(); }));
    // itemChanged carries the item, so the guarded call is built for each signal to capture it.
    connect(lbxSelectHolidays, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        guarded(kModule, "lbxSelectHolidays_ItemCheck", [this, item] { holidayItemChanged(item); })();
    });

    // The orientation buttons are the print orientation of the run; the area
    // and heading size buttons are kept beside it.
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button going off as well as the one going on. Only the "on" side
        // records, so each held choice follows the checked button at once, even before OK or
        // Cancel.
        connect(optOrientation[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                gnOrientationChoice = i;
        });
        connect(optArea[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                gnAreaChoice = i;
        });
    }
    for (int i = 0; i < 3; ++i)
        connect(optHeadFontSizeAdj[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                gnHeadSizeChoice = i;
        });
}

// Skips a dialog that unloadForm has already marked, since a deferred deletion can leave it in the
// loaded list for a while.
stdFCalOpts *stdFCalOpts::existing()
{
    for (FormBase *f : forms::loaded()) {
        auto *dlg = dynamic_cast<stdFCalOpts *>(f);
        if (dlg != nullptr && !dlg->m_unloaded)
            return dlg;
    }
    return nullptr;
}

// Reuses a live dialog. Otherwise it deletes one unloaded leftover and makes a fresh one, owned by
// the month widget when there is one. Form_Load runs only here, once per dialog.
stdFCalOpts *stdFCalOpts::instance()
{
    if (stdFCalOpts *dlg = existing())
        return dlg;
    // One put away by its close box goes now, so the program never sees two.
    for (FormBase *f : forms::loaded()) {
        if (auto *old = dynamic_cast<stdFCalOpts *>(f)) {
            delete old;
            break;
        }
    }
    IMonthWindow *month = monthWindow();
    auto *dlg = new stdFCalOpts(month != nullptr ? month->monthWidget() : nullptr);
    dlg->Form_Load();
    return dlg;
}

// Does nothing if the dialog is already showing. Otherwise it centres the dialog over the owner's
// frame before running it modally.
void stdFCalOpts::ShowModal(QWidget *owner)
{
    stdFCalOpts *dlg = instance();
    if (dlg->isVisible())
        return;
    if (owner != nullptr) {
        const QRect o = owner->frameGeometry();
        dlg->move(o.center() - QPoint(dlg->width() / 2, dlg->height() / 2));
    }
    platform::runModal(dlg);
}

// Each p(...) call is a separate step under "Form_Load", so the steps after one that fails still
// run.
void stdFCalOpts::Form_Load()
{
    Proc p(kModule, "Form_Load");
    // 1, 2. The holidays, marked as stored.
    p([&] {
        // m_filling keeps holidayItemChanged from copying these temporary Checked states into
        // gabHolidayChecked.
        m_filling = true;
        lbxSelectHolidays->clear();
        for (const QString &name : HolidayNames()) {
            auto *item = new QListWidgetItem(name, lbxSelectHolidays);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        m_filling = false;
    });
    // Rereads the holiday flags from the store, so the list shows what was saved rather than
    // unsaved changes.
    ReadHolidayChoices(kModule, "Form_Load");
    p([&] {
        m_filling = true;
        // Assumes the list holds exactly kHolidayCount items, which the 17 names of HolidayNames
        // supply.
        for (int i = 0; i < kHolidayCount; ++i)
            lbxSelectHolidays->item(i)->setCheckState(gabHolidayChecked[static_cast<size_t>(i)] ? Qt::Checked
                                                                                                : Qt::Unchecked);
        m_filling = false;
    });
    // The choices read at start-up show on their buttons.
    p([&] { selectOption(optOrientation, gnOrientationChoice); });
    p([&] { selectOption(optArea, gnAreaChoice); });
    p([&] { selectOption(optHeadFontSizeAdj, gnHeadSizeChoice); });
    // 3. Start the timer that fills the font list once the font lists are built.
    p([&] {
        // Reset to 10 because every tick after the first sets the interval to 100.
        tmrCkFontArray->setInterval(10);
        tmrCkFontArray->start();
    });
}

// Copies a check the user changes into gabHolidayChecked at once. Rows outside 0 to 16 and changes
// made while filling are ignored.
void stdFCalOpts::holidayItemChanged(QListWidgetItem *item)
{
    if (m_filling || item == nullptr)
        return;
    const int i = lbxSelectHolidays->row(item);
    if (i >= 0 && i < kHolidayCount)
        gabHolidayChecked[static_cast<size_t>(i)] = item->checkState() == Qt::Checked;
}

// m_todayColor is the value OK stores, and the label only shows it.
void stdFCalOpts::setTodayColor(qint32 rgb)
{
    m_todayColor = rgb;
    QPalette pal = lblTodayColor->palette();
    pal.setColor(QPalette::Window, colorOf(rgb));
    lblTodayColor->setPalette(pal);
}

// Runs until the font arrays are ready, and stops itself once it gets past the readiness check.
void stdFCalOpts::tmrCkFontArray_Timer()
{
    // After the first tick the list is looked at less often.
    tmrCkFontArray->setInterval(100);
    // 1. Until the font lists are built, show the wait notice and look again later.
    if (!stdBPrintOps::gbFontArraysReady) {
        if (lblPleaseWait->isHidden()) {
            fitPleaseWait();
            lblPleaseWait->show();
        }
        return;
    }
    try {
        // 2. Empty the font list and stop looking.
        cbobxCalFont->clear();
        tmrCkFontArray->stop();
        const auto &printer = stdBPrintOps::gasPrinterFonts;
        const auto &screen = stdBPrintOps::gasScreenFonts;
        // 3. No printer, no choice.
        if (printer.size() <= 1) {
            lblPleaseWait->setText(QStringLiteral(" Install a printer to select fonts"));
            fitPleaseWait();
            lblPleaseWait->show();
            cbobxCalFont->addItem(gsCalendarFont);
            cbobxCalFont->setCurrentIndex(0);
            return;
        }
        // 4. Fonts both the screen and the printer have, in sorted order.
        QStringList both;
        for (qsizetype n = 1; n < printer.size(); ++n) {
            const QString &name = printer[n];
            if (name.isEmpty())
                continue;
            // The screen search also skips entry 0 when there is one. For example, printer {x,
            // "Arial", "Courier"} and screen {x, "Arial"} give {"Arial"}.
            if (std::find(screen.begin() + (screen.isEmpty() ? 0 : 1), screen.end(), name) != screen.end())
                both << name;
        }
        // The stored font is always there to be selected, under its own
        // name: installed only as a metric-compatible stand-in ("Arial" as
        // Liberation Sans) or not at all, it still is the user's choice, and
        // OK must not change it.
        const QString current = gsCalendarFont.isEmpty() ? QStringLiteral("Arial") : gsCalendarFont;
        if (!both.contains(current))
            both << current;
        // A case-insensitive sort. Stable, so names that differ only in case keep their printer
        // order.
        std::stable_sort(both.begin(), both.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        cbobxCalFont->addItems(both);
        // Adding the items has already selected item 0. This selects the stored font in its place.
        UpdateCbobxCalFontListIndex();
        lblPleaseWait->hide();
    } catch (...) {
        // A list that cannot be filled stays as it is.
    }
}

// The label keeps its place unless its text needs more room than the
// design gave it; then it grows, and moves left only as far as it must.
void stdFCalOpts::fitPleaseWait()
{
    // The notice keeps its design width (2310 twips) and left edge (660 twips) unless its text
    // needs more room. It is capped at the frame width minus 60 twips. Example in pixels: room
    // 233, design width 154, design left 44, needed 200 gives width 200 and left min(44, 233-200)
    // = 33.
    const int needed = lblPleaseWait->sizeHint().width() + 4;
    const int room = frmFont->width() - twips::toPxX(60);
    const int width = std::min(room, std::max(twips::toPxX(2310), needed));
    const int left = std::max(twips::toPxX(60), std::min(twips::toPxX(660), room - width));
    lblPleaseWait->setGeometry(left, lblPleaseWait->y(), width, lblPleaseWait->height());
}

// Selects the stored font, or "Arial" when it is empty, searching up to the first empty entry. If
// not found it selects item 0.
void stdFCalOpts::UpdateCbobxCalFontListIndex()
{
    try {
        const QString sought = gsCalendarFont.isEmpty() ? QStringLiteral("Arial") : gsCalendarFont;
        int found = -1;
        for (int i = 0;; ++i) {
            if (i >= kMaxFonts) {
                stdBGenlCommon::fMsgBoxSafe(QStringLiteral("More than 10000 fonts or printer not installed."),
                                            platform::vbExclamation);
                // Reached only after kMaxFonts entries without an empty one or a match.
                cbobxCalFont->setCurrentIndex(1);
                return;
            }
            if (i >= cbobxCalFont->count() || cbobxCalFont->itemText(i).isEmpty())
                break;
            if (cbobxCalFont->itemText(i) == sought) {
                found = i;
                break;
            }
        }
        cbobxCalFont->setCurrentIndex(found >= 0 ? found : 0);
    } catch (...) {
        // Selecting in an empty list and the like are passed over.
    }
}

// Fires on every index change. While the dialog is hidden it leaves the heading box alone. The box
// takes the chosen family, and italic is only ever turned off here, never on.
void stdFCalOpts::cbobxCalFont_Click()
{
    if (!isVisible())
        return;
    const QString name = cbobxCalFont->currentText();
    QFont f = tbxHeadingText->font();
    fontnames::setFamily(f, name);
    if (name != kBrushScript)
        f.setItalic(false);
    tbxHeadingText->setFont(f);
}

// Runs on every show the program makes, so controls always start from the run's values and the
// store. gnOrientation 1 or 2 maps to button 0 or 1. A heading size other than -3, 0 or 3 leaves
// those buttons unchanged.
void stdFCalOpts::Form_Activate()
{
    Proc p(kModule, "Form_Activate");
    p([&] { selectOption(optSize, gnPrintSize); });
    p([&] { selectOption(optOrientation, gnOrientation - 1); });
    // Always checks one of the two area buttons, which replaces an empty choice left by Form_Load.
    p([&] { optArea[gbPrintAreaLarge ? 1 : 0]->setChecked(true); });
    p([&] { ckbxPrintBorder->setChecked(gbPrintBorder); });
    p([&] { ckbxPrintThumbnail->setChecked(gbPrintThumbnail); });
    p([&] { ckbxPrintColor->setChecked(gbPrintColor); });
    p([&] { ckbxPrintHeading->setChecked(gbPrintHeading); });
    p([&] { ckbxViewHolidays->setChecked(gbShowStdHolidays); });
    p([&] { ckbxViewMemos->setChecked(gbShowSavedMemos); });
    p([&] { ckbxViewHeading->setChecked(gbViewHeading); });
    p([&] { setTodayColor(gnTodayColor); });
    p([&] {
        tbxHeadingText->setText(gsHeadingText);
        QFont f = tbxHeadingText->font();
        fontnames::setFamily(f, gsCalendarFont);
        tbxHeadingText->setFont(f);
    });
    p([&] {
        switch (gnHeadingSizeAdj) {
        case -3: optHeadFontSizeAdj[0]->setChecked(true); break;
        case 0: optHeadFontSizeAdj[1]->setChecked(true); break;
        case 3: optHeadFontSizeAdj[2]->setChecked(true); break;
        default: break;
        }
    });
    // The banner options have no run value and are read from the store. Text that fTextToLong
    // cannot convert fails this step only.
    p([&] { ckbxViewBanner->setChecked(fTextToLong(fReadSetting(settingskeys::kBannerView)) != 0); });
    p([&] { ckbxPrintBanner->setChecked(fTextToLong(fReadSetting(settingskeys::kBannerPrint)) != 0); });
}

// The picker is held by QPointer, so if it is destroyed while it runs, the later steps skip it and
// the final delete does nothing.
void stdFCalOpts::cmdSelTodayColor_Click()
{
    Proc p(kModule, "cmdSelTodayColor_Click");
    QPointer<stdFSelectColor> picker;
    // 1. Make the colour picker, set to the current day's colour.
    p([&] {
        picker = new stdFSelectColor(this);
        picker->setSelectedColor(m_todayColor);
    });
    // 2. Let the user pick a colour.
    p([&] {
        if (picker)
            platform::runModal(picker);
        QApplication::processEvents();
    });
    // 3. Show the colour picked.
    p([&] {
        if (picker)
            setTodayColor(picker->SelectedColor());
    });
    delete picker.data();
}

// Steps run in order: store the options, change the font, rebuild the month, then apply the
// heading. The month window is looked up once and may be null.
void stdFCalOpts::cmdOK_Click()
{
    Proc p(kModule, "cmdOK_Click");
    IMonthWindow *mo = monthWindow();
    auto write = [](const settingskeys::Setting &setting, const QString &value) { WriteSetting(setting, value); };
    // 1. Store the print size; a dialog with none chosen is an error.
    p([&] {
        // With no size checked, error 380 ends this step before gnPrintSize or the store changes.
        const int size = selectedOption(optSize);
        if (size < 0)
            RaiseError(380);
        gnPrintSize = size;
        write(settingskeys::kPrintSize, QString::number(gnPrintSize));
    });
    // 2. Store the orientation and set the printer to it.
    p([&] {
        // Landscape, or neither button checked, stores 2. Only Portrait stores 1.
        if (!optOrientation[0]->isChecked()) {
            gnOrientation = 2;
            write(settingskeys::kOrientation, QStringLiteral("2"));
        } else {
            gnOrientation = 1;
            write(settingskeys::kOrientation, QStringLiteral("1"));
        }
        stdBPrintOps::SetPrinterOrientation(gnOrientation);
    });
    // 3. Store the print area.
    p([&] {
        // Stored as "True" or "False", unlike the check boxes' "1" or "0".
        gbPrintAreaLarge = optArea[1]->isChecked();
        write(settingskeys::kPrintArea, gbPrintAreaLarge ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // 4. Store whether the border, thumbnail, colour and heading print.
    p([&] {
        write(settingskeys::kPrintBorder, stateText(ckbxPrintBorder));
        gbPrintBorder = ckbxPrintBorder->isChecked();
    });
    p([&] {
        write(settingskeys::kPrintThumbnail, stateText(ckbxPrintThumbnail));
        gbPrintThumbnail = ckbxPrintThumbnail->isChecked();
    });
    p([&] {
        write(settingskeys::kPrintColor, stateText(ckbxPrintColor));
        gbPrintColor = ckbxPrintColor->isChecked();
    });
    p([&] {
        write(settingskeys::kPrintHeading, stateText(ckbxPrintHeading));
        gbPrintHeading = ckbxPrintHeading->isChecked();
    });
    // 5. Store whether the banner prints.
    p([&] { WriteSetting(settingskeys::kBannerPrint, stateText(ckbxPrintBanner)); });
    // 6. Store whether holidays, memos and the heading show; show or hide the heading.
    p([&] {
        write(settingskeys::kShowStdHolidays, stateText(ckbxViewHolidays));
        gbShowStdHolidays = ckbxViewHolidays->isChecked();
    });
    p([&] {
        write(settingskeys::kShowSavedMemos, stateText(ckbxViewMemos));
        gbShowSavedMemos = ckbxViewMemos->isChecked();
    });
    p([&] {
        write(settingskeys::kViewHeading, stateText(ckbxViewHeading));
        gbViewHeading = ckbxViewHeading->isChecked();
        if (mo != nullptr)
            mo->setHeadingVisible(gbViewHeading);
    });
    // 7. The banner. Switched on for the first time, it starts with a text
    // of its own in the middle of the grid and belongs to the month shown.
    p([&] {
        // A banner section with at most one value counts as never set up, so the banner gets the
        // default text and position. kBannerView is written last, so the check below still sees
        // its earlier state.
        if (ckbxViewBanner->isChecked()) {
            if (fReadSectionValues(settingskeys::kBannerView.section()).size() <= 1 && mo != nullptr) {
                constexpr double left = 10000, top = 7600;
                const QString text = QStringLiteral("Default Banner Text");
                mo->startBanner(text, left, top);
                WriteSetting(settingskeys::kBannerText, text);
                WriteSetting(settingskeys::kBannerLeft, QString::number(left));
                WriteSetting(settingskeys::kBannerTop, QString::number(top));
            }
            // Only when the banner was previously off does it take the month shown. Turning it off
            // stores month "0".
            if (fTextToLong(fReadSetting(settingskeys::kBannerView)) == 0 && mo != nullptr) {
                WriteSetting(settingskeys::kBannerMo, QString::number(stdBDateOps::fMonthNum(mo->monthText())));
                WriteSetting(settingskeys::kBannerYr, mo->yearText());
            }
        } else {
            WriteSetting(settingskeys::kBannerMo, QStringLiteral("0"));
        }
        WriteSetting(settingskeys::kBannerView, stateText(ckbxViewBanner));
    });
    // 8. Store the current day's colour.
    p([&] {
        // Holds either the picker's colour or the one Form_Activate showed.
        gnTodayColor = m_todayColor;
        write(settingskeys::kTodayColor, QString::number(gnTodayColor));
    });
    // 9. Store which holidays are shown.
    p([&] {
        // Stored under keys "0" to "16" from the list's check marks, not from gabHolidayChecked.
        for (int i = 0; i < kHolidayCount; ++i)
            WriteSetting(QString::fromLatin1(settingskeys::kHolidaySection), QString::number(i),
                         lbxSelectHolidays->item(i)->checkState() == Qt::Checked ? QStringLiteral("True")
                                                                                 : QStringLiteral("False"));
    });
    // 10. The font, only when it changed.
    p([&] {
        // An unchanged font does nothing. An empty choice always resets to Arial, even when Arial
        // is already set.
        const QString chosen = cbobxCalFont->currentText();
        if (!chosen.isEmpty() && chosen != gsCalendarFont) {
            gsCalendarFont = chosen;
            // Brush Script MT is the only font shown in italics on the month and its print layout.
            const bool italic = chosen == kBrushScript;
            if (mo != nullptr) {
                stdBGenlCommon::SetFormFont(mo->monthWidget(), chosen, QStringLiteral("Arial"),
                                            QStringLiteral("MS Sans Serif"), italic);
                stdBGenlCommon::SetFormFont(mo->printLayout(), chosen, QStringLiteral("Arial"),
                                            QStringLiteral("MS Sans Serif"), italic);
            }
            write(settingskeys::kCalendarFont, chosen);
            // The month is resized after a font change, since text sizes change with the font.
            if (mo != nullptr)
                mo->fSizeFCalMoForRes();
        } else if (chosen.isEmpty()) {
            gsCalendarFont = QStringLiteral("Arial");
            if (mo != nullptr) {
                stdBGenlCommon::SetFormFont(mo->monthWidget(), QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
                                            QStringLiteral("Arial Narrow"), false);
                stdBGenlCommon::SetFormFont(mo->printLayout(), QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"),
                                            QStringLiteral("MS Sans Serif"), false);
            }
            write(settingskeys::kCalendarFont, QStringLiteral("Arial"));
            if (mo != nullptr)
                mo->fSizeFCalMoForRes();
        }
    });
    // 11. Build the month again with the new options.
    p([&] {
        // Rebuilds after all options and the font are stored, so the month shows the new choices.
        if (mo != nullptr)
            mo->rebuildMonth();
    });
    // 12. Store the heading text and show it in the calendar font.
    p([&] {
        // Applied after the rebuild, using the font this call may just have set.
        gsHeadingText = tbxHeadingText->text();
        if (mo != nullptr)
            mo->setHeading(gsHeadingText, gsCalendarFont);
        write(settingskeys::kHeadingText, gsHeadingText);
    });
    // 13. A heading size no button stands for is refused and not stored.
    p([&] {
        // Buttons 0, 1 and 2 give 7, 8 and 9 points and store -3, 0 and 3 (3 × index - 3), which
        // are the values Form_Activate maps back to buttons. With none checked the user sees "Bad
        // size" and nothing changes.
        const int index = selectedOption(optHeadFontSizeAdj);
        double points = 0;
        switch (index) {
        case 0: points = 7; break;
        case 1: points = 8; break;
        case 2: points = 9; break;
        default: stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Bad size"), platform::vbInformation); return;
        }
        gnHeadingSizeAdj = 3 * index - 3;
        gnHeadingFontSize = points;
        if (mo != nullptr)
            mo->setHeadingPointSize(points);
        write(settingskeys::kHeadingSizeAdj, QString::number(gnHeadingSizeAdj));
    });
    // 14. Close the dialog.
    p([&] { hide(); });
}

// Restores only the border box and the size buttons before hiding. The next show resets the rest
// through Form_Activate. Choices already recorded by the radio buttons' toggled handlers stay
// changed.
void stdFCalOpts::cmdCancel_Click()
{
    Proc p(kModule, "cmdCancel_Click");
    p([&] { ckbxPrintBorder->setChecked(gbPrintBorder); });
    p([&] { selectOption(optSize, gnPrintSize); });
    p([&] { hide(); });
}

// Opens help page 6 when a help service is present; otherwise it does nothing.
void stdFCalOpts::cmdHelp_Click()
{
    Proc p(kModule, "cmdHelp_Click");
    p([&] {
        if (auto *help = platform::services().help)
            help->showContext(kHelpContext);
    });
}

// Escape and similar dismissals run Cancel, which hides the dialog and leaves it loaded.
void stdFCalOpts::reject()
{
    guarded(kModule, "cmdCancel_Click", [this] { cmdCancel_Click(); })();
}

// A show coming from the window system, such as restoring from a minimised state, does not reset
// the controls.
void stdFCalOpts::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        guarded(kModule, "Form_Activate", [this] { Form_Activate(); })();
}

// The close box unloads the dialog: what it held for the run goes with it,
// and the next use makes a new one from the stored settings.
void stdFCalOpts::closeEvent(QCloseEvent *e)
{
    // Ignored so QDialog's own close handling does not run; unloadForm hides and deletes the
    // dialog.
    e->ignore();
    unloadForm(0);
}

// Calling it more than once is harmless. The mark makes existing() pass this dialog over until its
// deferred deletion.
bool stdFCalOpts::unloadForm(int)
{
    if (m_unloaded)
        return true;
    m_unloaded = true;
    tmrCkFontArray->stop();
    hide();
    // The holiday flags and the print orientation of the run are those a new
    // dialog would start from.
    ReadHolidayChoices(kModule, "Form_Unload");
    // The held orientation choice returns to the stored one (1 gives 0, 2 gives 1). Any other
    // value leaves it as it is.
    if (gnOrientation == 1 || gnOrientation == 2)
        gnOrientationChoice = gnOrientation - 1;
    // Deleted later, so handlers still on the stack finish first. instance() deletes it sooner if
    // a new dialog is wanted before then.
    deleteLater();
    return true;
}
