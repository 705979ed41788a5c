#include "printing/stdBPrtPview.h"

#include "platform/FontNames.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <functional>

namespace stdBPrtPview {

namespace {

DrawState g_printerState;

platform::IPrinterDevice &device()
{
    // The device itself fails when its queue is gone; asking the print
    // system for its count here would cost a query on every drawing step.
    auto *d = platform::services().printer;
    if (d == nullptr)
        RaiseError(482, QStringLiteral("No printer is installed"));
    return *d;
}

// Drops the job of a page that a printer failure has stopped, so the queue
// never gets half a page and the next print starts clean.
void abandonPrint()
{
    gbPrintAbandoned = true;
    try {
        if (auto *d = platform::services().printer)
            d->abort();
    } catch (...) {
    }
}

// Runs one guarded step; a printer failure that the reporter answers with
// "stop" abandons the page being printed.
template <typename F> void step(Proc &p, F &&fn)
{
    p(std::forward<F>(fn));
    if (p.mustStop() && gbPrintMode && !gbPrintAbandoned)
        abandonPrint();
}

QFont fontOf(const DrawState &s)
{
    QFont f;
    fontnames::setFamily(f, s.fontName);
    if (s.fontSize > 0)
        f.setPointSizeF(s.fontSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    return f;
}

IPreviewTarget &target()
{
    if (gPreviewTarget == nullptr)
        RaiseError(91, QStringLiteral("No preview target is set"));
    return *gPreviewTarget;
}

// The two sides of the surface. Both hand a painter in device pixels and the
// device's pixels per twip; the operations never draw any other way.
using PaintFn = std::function<void(QPainter &, double pxPerTwipX, double pxPerTwipY)>;

class Side {
public:
    virtual ~Side() = default;
    virtual DrawState &state() = 0;
    virtual void paint(const PaintFn &fn) = 0;
};

class PrinterSide : public Side {
public:
    DrawState &state() override { return g_printerState; }
    void paint(const PaintFn &fn) override
    {
        if (gbPrintAbandoned)
            return;
        auto &d = device();
        // The first drawing of a page starts it.
        QPainter *p = d.beginPage();
        const double k = d.resolution() / 1440.0;
        p->save();
        // The painter's origin is the printable corner already.
        p->scale(gsngFitScale, gsngFitScale);
        fn(*p, k, k);
        p->restore();
    }
};

class PreviewSide : public Side {
public:
    DrawState &state() override { return target().drawState(); }
    void paint(const PaintFn &fn) override
    {
        IPreviewTarget &t = target();
        QImage &page = t.pageImage();
        if (page.isNull())
            return;
        {
            QPainter p(&page);
            // The page's printable corner lies where it lies on the sheet
            // shown; the page is shrunk from there like the printed one.
            const double s = gsngFitScale;
            p.translate((gPrintableInches.left() * 1440.0 - s * glOffsetX) * gsngPreviewScale / twips::perPixelX(),
                        (gPrintableInches.top() * 1440.0 - s * glOffsetY) * gsngPreviewScale / twips::perPixelY());
            p.scale(s, s);
            fn(p, 1.0 / twips::perPixelX(), 1.0 / twips::perPixelY());
        }
        t.targetWidget()->update();
    }
};

Side &side()
{
    static PrinterSide printer;
    static PreviewSide preview;
    if (gbPrintMode)
        return printer;
    return preview;
}

QPen penOf(const DrawState &s)
{
    QPen pen(s.foreColor);
    pen.setWidth(std::max(1, s.drawWidth));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void fitTarget(IPreviewTarget &t, double sheetWidth, double sheetHeight)
{
    if (sheetWidth == 0 || sheetHeight == 0)
        RaiseError(11, QStringLiteral("The sheet has no size"));
    QWidget *w = t.targetWidget();
    const double tpx = twips::perPixelX(), tpy = twips::perPixelY();
    const QRect inner = w->contentsRect();
    const double heightRatio = (inner.height() * tpy / 1440.0) / sheetHeight;
    const double widthRatio = (inner.width() * tpx / 1440.0) / sheetWidth;
    if (widthRatio > heightRatio) {
        gsngPreviewScale = heightRatio;
        if (t.isControl())
            // The page fills the inner area; the frame stays around it, so
            // fitting the same box again leaves it as it is.
            w->resize(static_cast<int>(fRound(sheetWidth * gsngPreviewScale * 1440.0 / tpx)) +
                          (w->width() - inner.width()),
                      w->height());
    } else {
        gsngPreviewScale = widthRatio;
        // A window keeps its size: the only window target is always wider in
        // proportion than its sheet.
        if (t.isControl())
            w->resize(w->width(), static_cast<int>(fRound(sheetHeight * gsngPreviewScale * 1440.0 / tpy)) +
                                      (w->height() - inner.height()));
    }
}

void clearTarget(IPreviewTarget &t)
{
    const DrawState &pr = g_printerState;
    DrawState &s = t.drawState();
    s.fontName = pr.fontName;
    s.fontSize = pr.fontSize * gsngPreviewScale;
    s.foreColor = pr.foreColor;
    const QSize size = t.targetWidget()->contentsRect().size();
    // As many device pixels as the screen shows there, so the page is as
    // sharp on a high-density screen as anywhere; drawing stays in the
    // widget's own (logical) pixels.
    const qreal ratio = std::max<qreal>(1.0, t.targetWidget()->devicePixelRatioF());
    QImage page((QSizeF(size.expandedTo(QSize(1, 1))) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    page.setDevicePixelRatio(ratio);
    // Points on the page image are screen points, as on any window.
    page.setDotsPerMeterX(static_cast<int>(std::lround(1440.0 / twips::perPixelX() / 0.0254)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(1440.0 / twips::perPixelY() / 0.0254)));
    page.fill(s.backColor);
    t.pageImage() = page;
    t.targetWidget()->update();
}

// An object's inner extent along one axis, in twips and in inches.
struct Extent {
    double twips = 0;
    double inches = 0;
    double heightTwips = 0;
};

Extent extentOf(const QWidget *object, bool horizontal)
{
    if (object == nullptr)
        RaiseError(91, QStringLiteral("No object to measure"));
    const QWidget *w = object;
    // Only picture boxes and windows have an inner area of their own.
    if (dynamic_cast<const IPreviewTarget *>(object) == nullptr && !object->isWindow() &&
        object->parentWidget() != nullptr)
        w = object->parentWidget();
    const QRect inner = w->contentsRect();
    const double tpp = horizontal ? twips::perPixelX() : twips::perPixelY();
    const int px = horizontal ? inner.width() : inner.height();
    return {px * tpp, px * tpp / 1440.0, inner.height() * twips::perPixelY()};
}

// Looking at a page on the screen needs no printer: without one, the sheet
// itself stands for the printable area, at twip resolution. Asked once per
// page, when the page starts.
bool g_previewWithoutPrinter = false;
bool previewWithoutPrinter() { return !gbPrintMode && g_previewWithoutPrinter; }

Extent extentOfPrinter(bool horizontal)
{
    if (previewWithoutPrinter()) {
        const double inches = horizontal ? gsngPageWidth : gsngPageHeight;
        return {inches * 1440.0, inches, gsngPageHeight * 1440.0};
    }
    auto &d = device();
    const QSizeF area = d.printableAreaInches();
    const int res = d.resolution();
    if (res <= 0)
        RaiseError(482, QStringLiteral("The printer reports no resolution"));
    const double px = static_cast<double>(fRound((horizontal ? area.width() : area.height()) * res));
    const double heightPx = static_cast<double>(fRound(area.height() * res));
    return {px * 1440.0 / res, px / res, heightPx * 1440.0 / res};
}

double twipToInch(double value, const Extent &e)
{
    if (e.twips == 0)
        RaiseError(11, QStringLiteral("The object has no size to convert with"));
    return value * (e.inches / e.twips);
}

long inchToTwip(double value, const Extent &e)
{
    if (e.heightTwips == 0)
        return 0;
    return fInchToTwip(value, e.twips, e.inches);
}

} // namespace

namespace {
// A page box reads as a picture.
QAccessibleInterface *pictureBoxAccessible(const QString &, QObject *object)
{
    if (auto *box = dynamic_cast<PictureBox *>(object))
        return new QAccessibleWidget(box, QAccessible::Graphic);
    return nullptr;
}
} // namespace

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&pictureBoxAccessible);
        return true;
    }();
    (void)accessible;
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect inner = contentsRect();
    p.fillRect(inner, m_state.backColor);
    if (!m_page.isNull())
        p.drawImage(inner.topLeft(), m_page);
}

void resetState()
{
    gbPrintMode = false;
    gPreviewTarget = nullptr;
    gsngPageWidth = 0;
    gsngPageHeight = 0;
    gsngMarginX = 0;
    gsngMarginY = 0;
    glOffsetX = 0;
    glOffsetY = 0;
    gsngPreviewScale = 1;
    gPaperInches = QSizeF();
    gPrintableInches = QRectF();
    gsngFitScale = 1;
    gbPrintAbandoned = false;
    g_printerState = DrawState{};
}

DrawState &printerState() { return g_printerState; }

long fRound(double value)
{
    const double r = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return static_cast<long>(2.0 * std::round(value / 2.0));
    return static_cast<long>(r);
}

namespace {
// A4 and Letter, portrait, inches.
const QSizeF kA4(210 / 25.4, 297 / 25.4);
const QSizeF kLetter(8.5, 11);

QSizeF oriented(QSizeF paper, bool landscape)
{
    const bool wide = paper.width() > paper.height();
    return wide == landscape ? paper : paper.transposed();
}

QSizeF localePaper(bool landscape)
{
    const auto *locale = platform::services().locale;
    return oriented(locale == nullptr || locale->facts().letterPaper ? kLetter : kA4, landscape);
}
} // namespace

QSizeF fPreviewPaperInches(bool landscape)
{
    QSizeF paper;
    try {
        auto *d = platform::services().printer;
        if (d != nullptr && d->installedCount() > 0)
            paper = oriented(d->paperSizeInches(), landscape);
    } catch (...) {
        // A queue that cannot say stands aside for the locale's paper.
    }
    if (paper.isEmpty())
        paper = localePaper(landscape);
    return paper;
}

namespace {
void startDoc(double sheetWidth, double sheetHeight, IPreviewTarget *target)
{
    Proc p("stdBPrtPview", "PrintStartDoc");
    step(p, [&] {
        gsngPageWidth = sheetWidth;
        gsngPageHeight = sheetHeight;
    });
    step(p, [&] {
        // No target to identify means the printer.
        gbPrintMode = target == nullptr;
        gPreviewTarget = target;
        gbPrintAbandoned = false;
    });
    step(p, [&] {
        auto *d = platform::services().printer;
        g_previewWithoutPrinter = target != nullptr && (d == nullptr || d->installedCount() == 0);
    });
    step(p, [&] {
        if (!previewWithoutPrinter())
            stdBPrintOps::SetPrinterOrientation(sheetWidth > sheetHeight ? 2 : 1);
    });
    // The page is laid out for the sheet given, with a quarter-inch border.
    gsngMarginX = kReferenceMargin;
    gsngMarginY = kReferenceMargin;
    const QRectF laidOut(kReferenceMargin, kReferenceMargin, sheetWidth - 2 * kReferenceMargin,
                         sheetHeight - 2 * kReferenceMargin);
    gPaperInches = QSizeF(sheetWidth, sheetHeight);
    gPrintableInches = laidOut;
    gsngFitScale = 1;
    step(p, [&] {
        // A window that shows a page on screen (the year window) shows the
        // page itself; the printer and the preview box show the real sheet.
        if (target != nullptr && !target->isControl())
            return;
        if (previewWithoutPrinter()) {
            gPaperInches = localePaper(sheetWidth > sheetHeight);
            gPrintableInches = QRectF(QPointF(kReferenceMargin, kReferenceMargin),
                                      gPaperInches - QSizeF(2 * kReferenceMargin, 2 * kReferenceMargin));
        } else {
            gPaperInches = device().paperSizeInches();
            gPrintableInches = device().printableRectInches();
        }
        if (gPrintableInches.width() <= 0 || gPrintableInches.height() <= 0) {
            gPaperInches = QSizeF(sheetWidth, sheetHeight);
            gPrintableInches = laidOut;
            RaiseError(482, QStringLiteral("The printer reports no printable area"));
        }
        if (laidOut.width() > 0 && laidOut.height() > 0)
            gsngFitScale = std::min(
                {1.0, gPrintableInches.width() / laidOut.width(), gPrintableInches.height() / laidOut.height()});
    });
    step(p, [&] {
        glOffsetX = fInchToTwip(gsngMarginX, true, Printer);
        glOffsetY = fInchToTwip(gsngMarginY, false, Printer);
    });
    if (gbPrintMode)
        return; // the first drawing starts the page
    step(p, [&] { fitTarget(*target, gPaperInches.width(), gPaperInches.height()); });
    step(p, [&] { clearTarget(*target); });
}
} // namespace

void PrintStartDoc(double sheetWidth, double sheetHeight, PrinterObject) { startDoc(sheetWidth, sheetHeight, nullptr); }

void PrintStartDoc(double sheetWidth, double sheetHeight, IPreviewTarget *target)
{
    startDoc(sheetWidth, sheetHeight, target);
}

void PrintEndDoc()
{
    Proc p("stdBPrtPview", "PrintEndDoc");
    step(p, [&] {
        if (gbPrintMode && !gbPrintAbandoned)
            device().endDoc();
    });
}

void PrintCurrentX(double x)
{
    Proc p("stdBPrtPview", "PrintCurrentX");
    step(p, [&] { side().state().currentX = gbPrintMode ? x - glOffsetX : x * gsngPreviewScale; });
}

void PrintCurrentY(double y)
{
    Proc p("stdBPrtPview", "PrintCurrentY");
    step(p, [&] { side().state().currentY = gbPrintMode ? y - glOffsetY : y * gsngPreviewScale; });
}

void PrintPrint(const QString &text)
{
    Proc p("stdBPrtPview", "PrintPrint");
    step(p, [&] {
        Side &s = side();
        const DrawState st = s.state();
        s.paint([&](QPainter &painter, double kx, double ky) {
            const QFont font = fontOf(st);
            painter.setFont(font);
            painter.setPen(st.foreColor);
            // The current position is the top-left corner of the text.
            const QFontMetricsF fm(font, painter.device());
            painter.drawText(QPointF(st.currentX * kx, st.currentY * ky + fm.ascent()), text);
        });
    });
}

void PrintFontName(const QString &name)
{
    Proc p("stdBPrtPview", "PrintFontName");
    step(p, [&] { side().state().fontName = name; });
}

void PrintFontBold(bool bold)
{
    Proc p("stdBPrtPview", "PrintFontBold");
    step(p, [&] { side().state().bold = bold; });
}

void PrintFontItalic(bool italic)
{
    Proc p("stdBPrtPview", "PrintFontItalic");
    step(p, [&] { side().state().italic = italic; });
}

void PrintFontSize(double points)
{
    Proc p("stdBPrtPview", "PrintFontSize");
    step(p, [&] { side().state().fontSize = gbPrintMode ? points : points * gsngPreviewScale; });
}

void PrintDrawWidth(double width)
{
    Proc p("stdBPrtPview", "PrintDrawWidth");
    step(p, [&] {
        if (gbPrintMode) {
            const long w = fRound(width);
            if (w < 1)
                RaiseError(380, QStringLiteral("A line width of %1 is too thin").arg(width));
            side().state().drawWidth = static_cast<int>(w);
        } else {
            // Lines shrink by half the preview scale, never below one pixel.
            const long w = fRound(width * gsngPreviewScale) / 2;
            side().state().drawWidth = w <= 0 ? 1 : static_cast<int>(w);
        }
    });
}

void PrintBox(double x, double y, double width, double height)
{
    Proc p("stdBPrtPview", "PrintBox");
    step(p, [&] {
        double left, top, w, h;
        if (gbPrintMode) {
            left = fRound(x - glOffsetX);
            top = fRound(y - glOffsetY);
            w = width;
            h = height;
        } else {
            left = fRound(x * gsngPreviewScale);
            top = fRound(y * gsngPreviewScale);
            w = fRound(width * gsngPreviewScale);
            h = fRound(height * gsngPreviewScale);
        }
        Side &s = side();
        const DrawState st = s.state();
        s.paint([&](QPainter &painter, double kx, double ky) {
            painter.setPen(penOf(st));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(QPointF(left * kx, top * ky), QPointF((left + w) * kx, (top + h) * ky)));
        });
    });
}

namespace {

// Only where the picture would also fit inside the printable area; says so
// otherwise.
bool pictureRefused(Proc &p, double left, double top, double width, double height)
{
    bool refused = false;
    step(p, [&] {
        refused = gsngMarginX > left || gsngMarginY > top || width < 0 || height < 0 ||
                  left + width > gsngPageWidth - gsngMarginX || top + height > gsngPageHeight - gsngMarginY;
        if (refused)
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("printing picture didn't work"), platform::vbInformation);
    });
    return refused || p.failed();
}

void placePicture(Proc &p, const QImage &picture, double left, double top, double width, double height)
{
    if (picture.isNull())
        return;
    step(p, [&] {
        QRectF dest;
        if (gbPrintMode) {
            // The printer measures from its printable corner.
            const double res = device().resolution();
            dest = QRectF((left - gsngMarginX) * res, (top - gsngMarginY) * res, width * res, height * res);
            side().paint([&](QPainter &painter, double, double) { painter.drawImage(dest, picture); });
        } else {
            const long tpx = fRound(twips::perPixelX()), tpy = fRound(twips::perPixelY());
            if (tpx == 0 || tpy == 0)
                RaiseError(11, QStringLiteral("The screen reports no pixel size"));
            const auto toPx = [](double inches, long tpp) {
                return fRound(static_cast<double>(fRound(inches * 1440.0) / tpp) * gsngPreviewScale);
            };
            dest = QRectF(toPx(left, tpx), toPx(top, tpy), toPx(width, tpx), toPx(height, tpy));
            // A plain copy of every source pixel, stretched.
            side().paint([&](QPainter &painter, double, double) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.drawImage(dest, picture);
            });
        }
    });
}

} // namespace

void PrintPicture(QWidget *source, double left, double top, double width, double height)
{
    Proc p("stdBPrtPview", "PrintPicture");
    if (pictureRefused(p, left, top, width, height))
        return;
    QImage picture;
    step(p, [&] {
        if (source == nullptr)
            RaiseError(91, QStringLiteral("No picture to print"));
        if (auto *box = dynamic_cast<IPreviewTarget *>(source))
            picture = box->pageImage();
        else
            picture = source->grab().toImage();
    });
    placePicture(p, picture, left, top, width, height);
}

void PrintPicture(const QImage &picture, double left, double top, double width, double height)
{
    Proc p("stdBPrtPview", "PrintPicture");
    if (pictureRefused(p, left, top, width, height))
        return;
    placePicture(p, picture, left, top, width, height);
}

void PrintPaintPicture(const platform::Picture &picture, double x, double y, double width, double height)
{
    Proc p("stdBPrtPview", "PrintPaintPicture");
    step(p, [&] {
        if (!gbPrintMode)
            return;
        side().paint([&](QPainter &painter, double kx, double ky) {
            picture.paint(painter, QRectF(x * kx, y * ky, width * kx, height * ky));
        });
    });
}

double fTwipToInch(double twips, bool horizontal, const QWidget *object)
{
    double r = 0;
    Proc p("stdBPrtPview", "fTwipToInch");
    if (!p([&] { r = twipToInch(twips, extentOf(object, horizontal)); }))
        r = 0;
    return r;
}

double fTwipToInch(double twips, bool horizontal, PrinterObject)
{
    double r = 0;
    Proc p("stdBPrtPview", "fTwipToInch");
    if (!p([&] { r = twipToInch(twips, extentOfPrinter(horizontal)); }))
        r = 0;
    return r;
}

long fInchToTwip(double inches, bool horizontal, const QWidget *object)
{
    long r = 0;
    Proc p("stdBPrtPview", "fInchToTwip");
    if (!p([&] { r = inchToTwip(inches, extentOf(object, horizontal)); }))
        r = 0;
    return r;
}

long fInchToTwip(double inches, bool horizontal, PrinterObject)
{
    long r = 0;
    Proc p("stdBPrtPview", "fInchToTwip");
    if (!p([&] { r = inchToTwip(inches, extentOfPrinter(horizontal)); }))
        r = 0;
    return r;
}

long fInchToTwip(double inches, double extentTwips, double extentInches)
{
    if (extentInches == 0)
        RaiseError(11, QStringLiteral("The object has no size to convert with"));
    const long perInch = fRound(extentTwips / extentInches);
    return fRound(inches * static_cast<double>(perInch));
}

} // namespace stdBPrtPview
