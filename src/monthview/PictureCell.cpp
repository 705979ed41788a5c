#include "monthview/PictureCell.h"

#include "document/stdBFileCDLG.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/SetupFCalPrint.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QAction>
#include <QPainter>
#include <QPen>

#include <algorithm>

using stdBGenlCommon::fMsgBoxSafe;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The Open dialog's one filter. The patterns also take the upper-case names
// and ".jpeg", since Linux file names keep their case.
const QString kPictureFilter = QStringLiteral("Image Files (*.gif, *.jpg, *.bmp, *.wmf, *.ico)") + QLatin1Char('|') +
                               QStringLiteral("*.gif;*.jpg;*.bmp;*.wmf;*.ico;*.GIF;*.JPG;*.BMP;*.WMF;*.ICO;"
                                              "*.jpeg;*.JPEG");

QString storedPicturePath() { return stdBOptions::fReadSetting(settingskeys::kPicture); }

QString notAvailableText(const QString &why)
{
    return QStringLiteral("Picture is not available.  ") + why + QStringLiteral(".") + kCrLf +
           QStringLiteral("This could be due to a failed network connection ") +
           QStringLiteral("or from deleting or moving the") + kCrLf + QStringLiteral("file on your local machine.  ") +
           stdBGenlCommon::gsAppTitle + QStringLiteral(" will remove the picture setting.") + kCrLf +
           QStringLiteral("You can load a new picture by selecting File - Load Picture.  ");
}

// Integer division as the print rules write it: both sides whole numbers
// first, the quotient truncated.
long idiv(double a, double b) { return stdBPrtPview::fRound(a) / stdBPrtPview::fRound(b); }

} // namespace

PictureCell::PictureCell(QWidget *area) : QLabel(area)
{
    setObjectName(QStringLiteral("pbxPictureDest"));
    setScaledContents(true);
    hide();
}

void PictureCell::setCommands(QAction *remove, QAction *print)
{
    m_remove = remove;
    m_print = print;
}

void PictureCell::paintEvent(QPaintEvent *)
{
    guarded("stdFCalMo", "pbxPictureDest_Paint", [this] {
        const platform::Picture picture = platform::boxPicture(this);
        if (picture.isNull())
            return;
        const qreal ratio = devicePixelRatioF();
        const QImage shown = picture.image((QSizeF(size()) * ratio).toSize());
        QPainter painter(this);
        if (!shown.isNull())
            painter.drawImage(QRectF(rect()), shown);
    })();
}

QString PictureCell::load(const QString &path)
{
    try {
        const platform::Picture picture = platform::fLoadPicture(path);
        platform::setBoxPicture(this, picture);
        update();
    } catch (const RtError &e) {
        // A folder, FIFO or device is told as what it is, then dealt with
        // as a picture that has gone.
        const bool notAFile = e.number() == 75 && e.description().endsWith(QLatin1String(" is not a file."));
        if (e.number() != 53 && e.number() != 76 && !notAFile)
            throw;
        if (notAFile) {
            fMsgBoxSafe(e.description(), platform::vbExclamation);
            return QStringLiteral("It is not a file");
        }
        return e.description().isEmpty() ? fErrorText(e.number()) : e.description();
    }
    return QString();
}

bool PictureCell::hasPicture() const { return !platform::boxPicture(this).isNull(); }

void PictureCell::clear() { platform::setBoxPicture(this, platform::Picture()); }

void PictureCell::place(const monthlayout::Layout &l, double areaWidth)
{
    double r = 0;
    const QSizeF natural = platform::boxPicture(this).sizeTwips();
    if (natural.height() > 0)
        r = std::min(natural.width() / natural.height(), 1.0);
    const monthlayout::RectT &cell37 = l.cells[37];
    const double left = areaWidth - cell37.width;
    setGeometry(twips::toPx(left, cell37.top, r * cell37.height, l.cellH));
    raise();
}

void PictureCell::mnuLoadPicture_Click(const monthlayout::Layout &l, double windowWidth)
{
    Proc p("stdFCalMo", "mnuLoadPicture_Click");
    // 1. The Open dialog; Cancel changes nothing.
    stdBFileCDLG::DialogArgs args;
    args.flags = 4100;
    args.filter = kPictureFilter;
    args.filterIndex = 0;
    args.title = QStringLiteral("Open a picture...");
    args.defaultExtension = QStringLiteral("bmp");
    bool chosen = false;
    p([&] { chosen = stdBFileCDLG::fGetOpenFileName(args); });
    if (!chosen)
        return;
    const QString path = args.fileName;

    // The file is read before its path is stored, so a file that is no
    // picture never reaches the settings to be refused again at every start.
    int refused = 0;
    p([&] {
        try {
            platform::fLoadPicture(path);
        } catch (const RtError &e) {
            refused = e.number();
            if (refused != 481)
                throw;
        }
    });
    if (refused == 481) {
        p([] { fMsgBoxSafe(QStringLiteral("Invalid picture file.  Try again."), platform::vbInformation); });
        return;
    }
    if (refused != 0)
        return;

    // 2. Store the picture's path.
    if (!p([&] { stdBOptions::WriteSetting(settingskeys::kPicture, path); }))
        return;
    // 3, 4. A picture gone in the meantime has been reported and removed.
    bool placed = false;
    p([&] { placed = fLoadPictureToCalMo(l, windowWidth); });
    if (!placed)
        return;
    // 5. Show the picture over the grid.
    p([&] {
        show();
        raise();
    });
}

bool PictureCell::fLoadPictureToCalMo(const monthlayout::Layout &l, double windowWidth)
{
    Proc p("stdFCalMo", "fLoadPictureToCalMo");
    auto enableCommands = [this](bool on) {
        m_remove->setEnabled(on);
        m_print->setEnabled(on);
    };
    // 1. Read the stored picture's path.
    QString path;
    p([&] { path = stdBOptions::fReadSetting(settingskeys::kPicture); });
    // 2. Without a picture, switch off the Remove and Print Picture commands.
    if (path.isEmpty()) {
        p([&] { enableCommands(false); });
        return true;
    }
    // 3, 4. One reading gives both the proportions and the source picture. A
    // file or folder that has gone clears the setting; any other failure is
    // reported and the box keeps the picture it had.
    QString missing;
    p([&] { missing = load(path); });
    if (!missing.isEmpty()) {
        p([&] { fMsgBoxSafe(notAvailableText(missing), platform::vbExclamation); });
        mnuRemovepicture_Click();
        return false;
    }
    // 5. The window itself takes nothing of the picture.
    // 6. In the last column of the last row.
    p([&] { place(l, windowWidth); });
    // 7. Switch on the Remove and Print Picture commands.
    p([&] { enableCommands(true); });
    return true;
}

void PictureCell::mnuRemovepicture_Click()
{
    Proc p("stdFCalMo", "mnuRemovepicture_Click");
    p([&] { hide(); });
    p([] { stdBOptions::WriteSetting(settingskeys::kPicture, QString()); });
    p([&] {
        m_remove->setEnabled(false);
        m_print->setEnabled(false);
    });
    // Nothing is left holding the picture.
    p([&] { clear(); });
}

void PictureCell::printPicture(stdFCalPrt &form, stdBCal::IPrintLayoutHost &host)
{
    using namespace stdBOptions;
    Proc p("stdFCalMo", "mnuPrintPicture_Click");
    // 1. Stop when no printer is installed, saying so.
    bool none = true;
    p([&] { none = stdBPrintOps::fMsgCkAbortNoLPT(false, true); });
    if (none)
        return;
    // 2. Say there is nothing to print when no picture is stored.
    QString path;
    p([&] { path = storedPicturePath(); });
    if (path.isEmpty()) {
        p([] {
            fMsgBoxSafe(QStringLiteral("No picture to print.  Try \"File - Load Picture\"."), platform::vbInformation,
                        QStringLiteral("NoTitle"));
        });
        return;
    }
    // The picture is read before the page starts: one that cannot be read is
    // reported and nothing reaches the printer.
    platform::Picture picture;
    if (!p([&] { picture = platform::fLoadPicture(path); }))
        return;

    platform::IPrinterDevice *printer = nullptr;
    p([&] {
        printer = platform::services().printer;
        if (printer == nullptr)
            RaiseError(482, QStringLiteral("No printer is installed"));
    });
    if (printer == nullptr)
        return;
    // A printer failure that the reporter answers with "stop" drops the job.
    auto stopped = [&] {
        if (!p.mustStop())
            return false;
        try {
            printer->abort();
        } catch (...) {
        }
        return true;
    };

    // 3. Print in colour or not, as chosen.
    p([&] { printer->setColorMode(gbPrintColor); });
    if (stopped())
        return;
    // 4. The calendar block of the current print options. An orientation
    // that cannot be read takes the portrait 8.5 x 11 margins.
    p([&] { stdBCal::SetupFCalPrint(form, host); });
    int orientation = 1;
    bool narrowMargins = true;
    p([&] {
        orientation = printer->orientation();
        narrowMargins = gnPrintSize == stdBCal::kPrintSize85x11 && orientation == stdBCal::kOrientationPortrait;
    });
    const double W = 7 * form.colPitch + (narrowMargins ? 750 : 1000);
    const double H = form.gridTop + 6 * form.rowPitch + (narrowMargins ? 450 : 500);
    if (stopped())
        return;

    // 5. The block centred on the queue's own sheet; the printer measures from
    // the corner of its printable area. A block larger than that area
    // shrinks as a whole, and is never cut.
    QSizeF paper;
    QRectF printable;
    p([&] {
        paper = printer->paperSizeInches() * 1440.0;
        const QRectF area = printer->printableRectInches();
        printable = QRectF(area.topLeft() * 1440.0, area.size() * 1440.0);
    });
    if (stopped() || printable.isEmpty())
        return;
    const double s = std::min({1.0, printable.width() / W, printable.height() / H});
    const double originX = std::clamp(static_cast<double>(idiv(paper.width() - W * s, 2)) - 375 * s - printable.left(),
                                      0.0, std::max(0.0, printable.width() - W * s)) +
                           375 * s;
    const double originY = std::clamp(static_cast<double>(idiv(paper.height() - H * s, 2)) - printable.top(), 0.0,
                                      std::max(0.0, printable.height() - H * s));

    QPainter *page = nullptr;
    double k = 0; // device pixels per twip
    p([&] {
        k = printer->resolution() / 1440.0;
        page = printer->beginPage();
    });
    if (stopped() || page == nullptr)
        return;
    const QRectF block((originX - 375 * s) * k, originY * k, W * s * k, H * s * k);

    // 6, 7. The frame goes first: the picture covers its inner half.
    if (gbPrintBorder) {
        p([&] {
            QPen pen(stdBPrtPview::printerState().foreColor);
            pen.setWidth(4);
            pen.setJoinStyle(Qt::MiterJoin);
            page->save();
            page->setPen(pen);
            page->setBrush(Qt::NoBrush);
            page->drawRect(block);
            page->restore();
        });
    }
    // 8. Print the picture over the calendar block.
    p([&] { picture.paint(*page, block); });
    if (stopped())
        return;
    // 9. Finish the page.
    p([&] { printer->endDoc(); });
    stopped();
}
