// The output surface: margins and offsets from the printer's printable area,
// the preview fit and scale, line widths and fonts on both sides, the unit
// conversions, picture refusals, the printer utilities, a preview page that
// keeps its drawing, a real page through Qt's printer into a PDF, and a page
// the printer refuses.
#include "platform/QtPrinter.h"
#include "printing/stdBGDI.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "support/FakePrinter.h"
#include "support/TestServices.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace stdBPrtPview;

using testsupport::FakePrinter;

namespace {

// A window target: shown pages never resize it.
class WindowTarget : public QWidget, public IPreviewTarget {
public:
    QWidget *targetWidget() override { return this; }
    // Returning false marks this target as a window rather than a control, and the preview fit
    // leaves a window at its own size, as the window row of previewFitsTheTargetToTheSheet
    // expects.
    bool isControl() const override { return false; }
    // The page image and draw state are plain members, so a test can seed them before a start and
    // read them afterwards, just as it does with a picture box.
    QImage &pageImage() override { return page; }
    DrawState &drawState() override { return state; }
    QImage page;
    DrawState state;
};

// Each test builds its own fixture, so the fake printer is installed as the printer service for
// that test only, and the destructor resets both printing modules so that globals such as
// gbPrintMode and the offsets do not carry over into the next test.
struct SurfaceFixture : testsupport::Fixture {
    SurfaceFixture() { install(&printer); }
    ~SurfaceFixture()
    {
        stdBPrtPview::resetState();
        stdBPrintOps::resetState();
    }
    // Both modules are reset before the device is swapped, so nothing measured from the old
    // printer survives. s is a copy because auto drops any reference, so the new printer takes
    // effect only through installServices.
    void install(platform::IPrinterDevice *device)
    {
        stdBPrtPview::resetState();
        stdBPrintOps::resetState();
        auto s = platform::services();
        s.printer = device;
        platform::installServices(s);
    }
    // Members are constructed before the constructor body runs, so install(&printer) always
    // receives a FakePrinter that is already built.
    FakePrinter printer;
};

// A borderless picture box of the given inner size in pixels (96 dpi: 15
// twips a pixel, as the fixture's screen).
std::unique_ptr<PictureBox> pictureBox(int w, int h)
{
    auto box = std::make_unique<PictureBox>();
    // With no frame, the inner size equals the widget size, and the preview fit compares that
    // inner size with the sheet.
    box->setFrameStyle(QFrame::NoFrame);
    box->resize(w, h);
    return box;
}

// Pixels are compared exactly, and the loop stops at the first pixel that differs. An empty image
// counts as one colour.
bool allOneColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

} // namespace

// Each slot with a _data partner runs once for each row of its table, and QFETCH reads that row's
// columns by name.
class TestOutputSurface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startDocTakesOffThePrintersBorder_data();
    void startDocTakesOffThePrintersBorder();
    void previewFitsTheTargetToTheSheet_data();
    void previewFitsTheTargetToTheSheet();
    void drawWidth_data();
    void drawWidth();
    void fontSettingsScaleOnTheTargetOnly();
    void inchToTwipRounding_data();
    void inchToTwipRounding();
    void conversionsOnObjects();
    void printPictureOnlyInsideThePrintableArea_data();
    void printPictureOnlyInsideThePrintableArea();
    void noPrinterCheck_data();
    void noPrinterCheck();
    void fontArrays_data();
    void fontArrays();
    void previewPageKeepsItsDrawing();
    void textExtentIsInTwipsOnEverySurface();
    void refusedPrintIsAbandoned_data();
    void refusedPrintIsAbandoned();
    void noPrinterStillPreviews();
    void pageThroughQtPrinterLandsInPdf();
};

void TestOutputSurface::startDocTakesOffThePrintersBorder_data()
{
    QTest::addColumn<double>("sheetW");
    QTest::addColumn<double>("sheetH");
    QTest::addColumn<QSizeF>("portraitPaper");
    QTest::addColumn<QSizeF>("portraitArea");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("fit");

    // A4's 210 x 297 mm converted to inches, about 8.27 x 11.69.
    const QSizeF letter(8.5, 11), a4(210 / 25.4, 297 / 25.4);
    // This is the total taken off each dimension: a quarter inch on each side.
    const QSizeF quarterInch(0.5, 0.5);
    QTest::newRow("letter portrait, quarter-inch border") << 8.5 << 11.0 << letter << letter - quarterInch << 1 << 1.0;
    // The area is read after the printer has turned, so it matches the sheet.
    QTest::newRow("letter landscape turns the printer before measuring")
        << 11.0 << 8.5 << letter << letter - quarterInch << 2 << 1.0;
    // With no unprintable margin, the printable area is larger than the 8 x 10.5 inches laid out
    // for, so nothing shrinks.
    QTest::newRow("borderless letter") << 8.5 << 11.0 << letter << letter << 1 << 1.0;
    // A4's 8.27-inch printable width still holds the 8 inches laid out for, so the fit stays 1.
    QTest::newRow("borderless A4 holds the letter page") << 8.5 << 11.0 << a4 << a4 << 1 << 1.0;
    // 0.23 inch narrower than letter: the page shrinks as a whole.
    QTest::newRow("A4 with a quarter-inch border")
        << 8.5 << 11.0 << a4 << a4 - quarterInch << 1 << (a4.width() - 0.5) / 8.0;
    QTest::newRow("A4 landscape with a quarter-inch border")
        << 11.0 << 8.5 << a4 << a4 - quarterInch << 2 << (a4.width() - 0.5) / 8.0;
    // Width is not greater than height, so the sheet counts as portrait (orientation 1).
    QTest::newRow("square sheet is portrait") << 8.0 << 8.0 << QSizeF(8, 8) << QSizeF(7.5, 7.5) << 1 << 1.0;
}

// The page is laid out for a quarter-inch border: on any queue it lands
// that far from the printable corner as on letter, shrunk as a whole only
// when the queue's printable area is smaller than the one laid out for.
void TestOutputSurface::startDocTakesOffThePrintersBorder()
{
    QFETCH(double, sheetW);
    QFETCH(double, sheetH);
    QFETCH(QSizeF, portraitPaper);
    QFETCH(QSizeF, portraitArea);
    QFETCH(int, orientation);
    QFETCH(double, fit);
    SurfaceFixture f;
    f.printer.portraitPaper = portraitPaper;
    f.printer.portraitArea = portraitArea;
    f.printer.orient = sheetW > sheetH ? 1 : 2; // start from the other way round

    // Printer selects the real device as the target, so this start enters print mode and measures
    // the printer instead of a preview box.
    PrintStartDoc(sheetW, sheetH, Printer);

    QVERIFY(gbPrintMode);
    QCOMPARE(f.printer.orient, orientation);
    // 360 twips is a quarter inch. The offset is the border laid out for, whatever margin the
    // queue reports.
    QCOMPARE(glOffsetX, 360L);
    QCOMPARE(glOffsetY, 360L);
    // A tolerance is used because the A4 fits are computed in floating point.
    QVERIFY2(qAbs(gsngFitScale - fit) < 1e-9, qPrintable(QString::number(gsngFitScale)));
    // Paper is reported in the sheet's orientation, transposed for the landscape rows.
    QCOMPARE(gPaperInches, orientation == 2 ? portraitPaper.transposed() : portraitPaper);
    PrintCurrentX(720);
    PrintCurrentY(1440);
    // The stored position is the sheet coordinate minus the 360-twip offset: 720 - 360 = 360 and
    // 1440 - 360 = 1080. It is the same on the shrunk A4 rows, so the fit scale is applied later
    // than here.
    QCOMPARE(printerState().currentX, 360.0);
    QCOMPARE(printerState().currentY, 1080.0);
    // Setting fonts and positions starts no page; only drawing does.
    QCOMPARE(f.printer.begins, 0); // nothing drawn, no page started
    QVERIFY(f.msg.shown.isEmpty());

    // A box one inch in from the sheet's corner lands three quarters of an
    // inch from the printable corner, shrunk with the page.
    PrintBox(1440, 1440, 2880, 2880);
    const QImage &page = f.printer.page;
    // dark grows to the bounding rectangle of every pixel whose grey level is below 128.
    QRect dark;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                dark |= QRect(x, y, 1, 1);
    // For example, with fit 0.971 the corner lands at 0.728 inch in device pixels; with fit 1 it
    // lands at exactly 0.75 inch.
    const double px = f.printer.res * 0.75 * fit;
    // 1.5 pixels allows for rounding of the scaled position and for the pen width.
    QVERIFY2(qAbs(dark.left() - px) <= 1.5 && qAbs(dark.top() - px) <= 1.5,
             qPrintable(QStringLiteral("box at %1, %2; expected %3").arg(dark.left()).arg(dark.top()).arg(px)));
    QVERIFY2(qAbs(dark.width() - f.printer.res * 2 * fit) <= 2, qPrintable(QString::number(dark.width())));
}

void TestOutputSurface::previewFitsTheTargetToTheSheet_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<double>("sheetW");
    QTest::addColumn<double>("sheetH");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("fitted");

    // 6 x 4 inches for an 11 x 8.5 sheet: the height decides, the width
    // becomes 11 x 0.4706 = 5.18 inches.
    QTest::newRow("wide box narrows to the sheet")
        << false << QSize(576, 384) << 11.0 << 8.5 << 4.0 / 8.5 << QSize(497, 384);
    // 384 px is 4 inches at 96 dpi. The scale is 4 / 8.5 = 0.4706, and the height becomes 11 x
    // 0.4706 = 5.18 inches, or 497 px.
    QTest::newRow("tall box shortens to the sheet")
        << false << QSize(384, 576) << 8.5 << 11.0 << 4.0 / 8.5 << QSize(384, 497);
    // 408 x 528 px is 4.25 x 5.5 inches, exactly half of 8.5 x 11, so the scale is 0.5 and no
    // resize is needed.
    QTest::newRow("box in the sheet's proportions keeps its size")
        << false << QSize(408, 528) << 8.5 << 11.0 << 0.5 << QSize(408, 528);
    // The scale is still worked out as for the wide box, but a window is not resized.
    QTest::newRow("window keeps its size") << true << QSize(576, 384) << 11.0 << 8.5 << 4.0 / 8.5 << QSize(576, 384);
}

void TestOutputSurface::previewFitsTheTargetToTheSheet()
{
    QFETCH(bool, window);
    QFETCH(QSize, inner);
    QFETCH(double, sheetW);
    QFETCH(double, sheetH);
    QFETCH(double, scale);
    QFETCH(QSize, fitted);
    SurfaceFixture f;
    // The printer's font and colour are seeded first, so that the preview's draw state can be
    // checked to have copied them.
    printerState().fontName = QStringLiteral("Times New Roman");
    printerState().fontSize = 12;
    printerState().foreColor = Qt::blue;

    auto box = pictureBox(inner.width(), inner.height());
    WindowTarget win;
    win.resize(inner);
    // Both targets are built, but only the one chosen by the row is started.
    IPreviewTarget *target = window ? static_cast<IPreviewTarget *>(&win) : box.get();
    // A small red page proves that the start replaces the page and clears it to white at the
    // fitted size.
    target->pageImage() = QImage(10, 10, QImage::Format_RGB32);
    target->pageImage().fill(Qt::red);

    PrintStartDoc(sheetW, sheetH, target);

    QVERIFY(!gbPrintMode);
    // A preview also turns the printer to the sheet's orientation: 2 for landscape, 1 otherwise.
    QCOMPARE(f.printer.orient, sheetW > sheetH ? 2 : 1);
    QVERIFY2(qAbs(gsngPreviewScale - scale) < 1e-6, qPrintable(QString::number(gsngPreviewScale)));
    QCOMPARE(target->targetWidget()->size(), fitted);
    // The page is cleared at the fitted size, in the printer's font, scaled.
    QCOMPARE(target->pageImage().size(), fitted);
    QVERIFY(allOneColour(target->pageImage(), Qt::white));
    QCOMPARE(target->drawState().fontName, QStringLiteral("Times New Roman"));
    // For example, 12 points x 0.4706 is about 5.65 on the wide-box rows.
    QVERIFY(qAbs(target->drawState().fontSize - 12 * scale) < 1e-6);
    QCOMPARE(target->drawState().foreColor, QColor(Qt::blue));
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::drawWidth_data()
{
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("targetPx"); // square target for a 10-inch square sheet
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("expected");

    QTest::newRow("scale 0.3: 1.8 rounds to 2, halved") << false << 288 << 6.0 << 1;
    // 96 px is one inch of the 10-inch sheet, so 6 x 0.1 = 0.6. Halving would take this below 1,
    // so it is held at 1.
    QTest::newRow("scale 0.1: never thinner than 1") << false << 96 << 6.0 << 1;
    QTest::newRow("scale 1: halved") << false << 960 << 6.0 << 3;
    QTest::newRow("printer keeps the width") << true << 0 << 6.0 << 6;
    // 2.5 rounds to the even 2, not up to 3.
    QTest::newRow("printer rounds halves to even") << true << 0 << 2.5 << 2;
}

void TestOutputSurface::drawWidth()
{
    QFETCH(bool, printing);
    QFETCH(int, targetPx);
    QFETCH(double, width);
    QFETCH(int, expected);
    SurfaceFixture f;
    // A borderless 10-inch square keeps the printer fit at 1 and makes the preview scale targetPx
    // / 960.
    f.printer.portraitPaper = QSizeF(10, 10);
    f.printer.portraitArea = QSizeF(10, 10);
    auto box = pictureBox(targetPx, targetPx);
    if (printing)
        PrintStartDoc(10, 10, Printer);
    else
        PrintStartDoc(10, 10, box.get());

    PrintDrawWidth(width);

    // The width lands only on the device that was started last.
    QCOMPARE(printing ? printerState().drawWidth : box->drawState().drawWidth, expected);
    // The device that was not started keeps a width of 1. On the printer rows, the box sized 0 is
    // never used.
    QCOMPARE(printing ? box->drawState().drawWidth : printerState().drawWidth, 1);
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::fontSettingsScaleOnTheTargetOnly()
{
    SurfaceFixture f;
    // The printer gets size 10 and bold before the preview becomes the active target.
    PrintStartDoc(8.5, 11, Printer);
    PrintFontSize(10);
    PrintFontBold(true);

    auto box = pictureBox(408, 528); // half the sheet
    PrintStartDoc(8.5, 11, box.get());
    // 408 / 96 = 4.25 inches, which is half of 8.5.
    QCOMPARE(gsngPreviewScale, 0.5);
    PrintFontSize(10);
    PrintFontItalic(true);
    PrintFontName(QStringLiteral("Courier New"));

    // The same size of 10 is scaled by 0.5 on the preview but stays unscaled on the printer.
    QCOMPARE(box->drawState().fontSize, 5.0);
    QCOMPARE(printerState().fontSize, 10.0);
    // Each operation changes its own attribute only, on its own device.
    QCOMPARE(box->drawState().fontName, QStringLiteral("Courier New"));
    QVERIFY(box->drawState().italic);
    QVERIFY(!box->drawState().bold);
    // The name was changed while the preview was active, so the printer keeps the name the reset
    // left it with.
    QCOMPARE(printerState().fontName, QStringLiteral("Arial"));
    QVERIFY(printerState().bold);
    QVERIFY(!printerState().italic);
}

void TestOutputSurface::inchToTwipRounding_data()
{
    QTest::addColumn<double>("inches");
    // Together, extentTwips / extentInches give the twips per inch used for the conversion.
    QTest::addColumn<double>("extentTwips");
    QTest::addColumn<double>("extentInches");
    QTest::addColumn<long>("expected");

    QTest::newRow("1440 twips an inch") << 0.5 << 14400.0 << 10.0 << 720L;
    // 0.5 x 1439.6 = 719.8, which still converts to 720.
    QTest::newRow("1439.6 twips an inch counts as 1440") << 0.5 << 14396.0 << 10.0 << 720L;
    // 1.25 x 2 = 2.5, which rounds to the even 2.
    QTest::newRow("2.5 twips rounds down to even") << 1.25 << 2.0 << 1.0 << 2L;
    // 1.75 x 2 = 3.5, which rounds to the even 4.
    QTest::newRow("3.5 twips rounds up to even") << 1.75 << 2.0 << 1.0 << 4L;
    // -1.25 x 2 = -2.5, which rounds to the even -2.
    QTest::newRow("negative half rounds to even") << -1.25 << 2.0 << 1.0 << -2L;
}

void TestOutputSurface::inchToTwipRounding()
{
    QFETCH(double, inches);
    QFETCH(double, extentTwips);
    QFETCH(double, extentInches);
    QFETCH(long, expected);
    QCOMPARE(fInchToTwip(inches, extentTwips, extentInches), expected);
}

void TestOutputSurface::conversionsOnObjects()
{
    SurfaceFixture f;
    auto box = pictureBox(300, 200);
    // Half an inch converts to 720 twips on the box whichever flag is passed, since the box is at
    // the fixture's 15 twips a pixel.
    QCOMPARE(fInchToTwip(0.5, true, box.get()), 720L);
    QCOMPARE(fTwipToInch(720, false, box.get()), 0.5);
    // A plain control is measured by its container.
    QLabel label(box.get());
    label.resize(0, 0);
    QCOMPARE(fInchToTwip(0.5, false, &label), 720L);
    // An object with no inner height converts to 0 without a fuss.
    auto flat = pictureBox(300, 0);
    QCOMPARE(fInchToTwip(0.5, true, flat.get()), 0L);
    // On the printer, a quarter inch is 360 twips.
    QCOMPARE(fInchToTwip(0.25, false, Printer), 360L);
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::printPictureOnlyInsideThePrintableArea_data()
{
    QTest::addColumn<QRectF>("inches"); // left, top, width, height on the sheet
    QTest::addColumn<bool>("drawn");

    // An 8.5 x 11 sheet with a quarter-inch border.
    QTest::newRow("inside the left margin") << QRectF(0.2, 1, 1, 1) << false;
    QTest::newRow("inside the top margin") << QRectF(1, 0.2, 1, 1) << false;
    QTest::newRow("negative width") << QRectF(1, 1, -1, 1) << false;
    // The right edge is at 7.5 + 1 = 8.5 inches, past the printable edge at 8.25.
    QTest::newRow("past the right printable edge") << QRectF(7.5, 1, 1, 1) << false;
    // The bottom edge is at 10 + 1 = 11 inches, past the printable edge at 10.75.
    QTest::newRow("past the bottom printable edge") << QRectF(1, 10, 1, 1) << false;
    QTest::newRow("inside the printable area") << QRectF(1, 1, 1, 1) << true;
}

void TestOutputSurface::printPictureOnlyInsideThePrintableArea()
{
    QFETCH(QRectF, inches);
    QFETCH(bool, drawn);
    SurfaceFixture f;
    auto source = pictureBox(20, 20);
    source->pageImage() = QImage(20, 20, QImage::Format_RGB32);
    source->pageImage().fill(Qt::red);
    auto box = pictureBox(408, 528);
    PrintStartDoc(8.5, 11, box.get());
    // The page is copied now, so that a refusal can be shown to leave it untouched.
    const QImage before = box->pageImage();

    PrintPicture(source.get(), inches.x(), inches.y(), inches.width(), inches.height());

    if (drawn) {
        QVERIFY(f.msg.shown.isEmpty());
        // One inch is 96 screen pixels, halved by the preview scale; the
        // margins are not taken off on the preview.
        const QImage &page = box->pageImage();
        // The picture covers pixels 48 to 95 on each axis: one inch at 48 px, one inch wide. Pixel
        // 47 and pixel 96 are just outside it.
        QCOMPARE(page.pixelColor(48, 48), QColor(Qt::red));
        QCOMPARE(page.pixelColor(95, 95), QColor(Qt::red));
        QCOMPARE(page.pixelColor(47, 60), QColor(Qt::white));
        QCOMPARE(page.pixelColor(96, 60), QColor(Qt::white));
    } else {
        QCOMPARE(f.msg.shown.size(), 1);
        QCOMPARE(f.msg.shown[0].prompt, QStringLiteral("printing picture didn't work"));
        QCOMPARE(f.msg.shown[0].buttons, int(platform::vbInformation));
        QCOMPARE(f.msg.shown[0].title, stdBGenlCommon::gsAppTitle);
        // A refused picture draws nothing at all.
        QCOMPARE(box->pageImage(), before);
    }
}

void TestOutputSurface::noPrinterCheck_data()
{
    QTest::addColumn<int>("count");
    // Whether the caller has already found that there is no printer; an earlier finding suppresses
    // a repeated message.
    QTest::addColumn<bool>("previouslyFound");
    QTest::addColumn<bool>("announce");
    QTest::addColumn<bool>("none");
    QTest::addColumn<bool>("message");

    QTest::newRow("no printer, first time, announced") << 0 << false << true << true << true;
    QTest::newRow("no printer, already told") << 0 << true << true << true << false;
    QTest::newRow("no printer, not announced") << 0 << false << false << true << false;
    QTest::newRow("a printer") << 1 << false << true << false << false;
}

void TestOutputSurface::noPrinterCheck()
{
    QFETCH(int, count);
    QFETCH(bool, previouslyFound);
    QFETCH(bool, announce);
    QFETCH(bool, none);
    QFETCH(bool, message);
    SurfaceFixture f;
    f.printer.count = count;

    // The result is true whenever no printer is installed. The message appears only when it is
    // announced and the caller has not already been told.
    QCOMPARE(stdBPrintOps::fMsgCkAbortNoLPT(previouslyFound, announce), none);

    QCOMPARE(f.msg.shown.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(f.msg.shown[0].prompt, QStringLiteral("No printers are installed.  Print aborted."));
        QCOMPARE(f.msg.shown[0].buttons, int(platform::vbExclamation));
        QCOMPARE(f.msg.shown[0].title, stdBGenlCommon::gsAppTitle);
    }
}

void TestOutputSurface::fontArrays_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("printerFonts");
    QTest::addColumn<QStringList>("expected"); // entries 1..n

    const QStringList fonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Arial"),
                            QStringLiteral("Tinos")};
    QTest::newRow("repeated printer font kept once")
        << 1 << fonts << QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Tinos")};
    // With no printer, the printer list stays empty even though the fake offers fonts.
    QTest::newRow("no printer leaves the printer list empty") << 0 << fonts << QStringList{};
}

void TestOutputSurface::fontArrays()
{
    QFETCH(int, count);
    QFETCH(QStringList, printerFonts);
    QFETCH(QStringList, expected);
    SurfaceFixture f;
    f.printer.count = count;
    f.printer.fonts = printerFonts;

    stdBPrintOps::BuildFontArrays();

    QVERIFY(stdBPrintOps::gbFontArraysReady);
    // The screen's families as a person knows them: each once, no foundry.
    QStringList screen(stdBPrintOps::gasScreenFonts.begin() + 1, stdBPrintOps::gasScreenFonts.end());
    // A "[" would mean a foundry suffix had been left on a family name.
    QVERIFY2(screen.filter(QStringLiteral("[")).isEmpty(), qPrintable(screen.join(QLatin1Char('|'))));
    // The list is copied, because removeDuplicates changes its list and returns how many entries
    // it removed; 0 means each family appears once.
    QCOMPARE(QStringList(screen).removeDuplicates(), 0);
    for (const QString &family : QFontDatabase::families())
        QVERIFY2(screen.contains(family.section(QStringLiteral(" ["), 0, 0)), qPrintable(family));
    if (expected.isEmpty())
        QVERIFY(stdBPrintOps::gasPrinterFonts.isEmpty());
    else
        QCOMPARE(stdBPrintOps::gasPrinterFonts.mid(1), QVector<QString>(expected.begin(), expected.end()));
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::previewPageKeepsItsDrawing()
{
    SurfaceFixture f;
    auto box = pictureBox(408, 528);
    box->show();
    PrintStartDoc(8.5, 11, box.get());
    PrintDrawWidth(8); // 4 on the half-size page
    // On the half-size page, the box starts at 48 px, is 96 px wide and 48 px tall.
    PrintBox(1440, 1440, 2880, 1440);
    PrintFontSize(24);
    PrintCurrentX(1440);
    // 5760 twips is 4 inches, or 192 px at scale 0.5, which is where the text band in drawnOn
    // begins.
    PrintCurrentY(5760);
    PrintPrint(QStringLiteral("Dayvane"));

    const auto drawnOn = [](const QImage &shown) {
        // The box's left edge at 48 px; its inside and the text's row.
        bool text = false;
        for (int x = 48; x < 200 && !text; ++x)
            for (int y = 192; y < 215 && !text; ++y)
                text = shown.pixelColor(x, y).lightness() < 128;
        // The left edge must be black under the 4-px pen, the inside white, and at least one dark
        // pixel must sit in the text band.
        return shown.pixelColor(48, 60) == QColor(Qt::black) && shown.pixelColor(60, 60) == QColor(Qt::white) && text;
    };
    QVERIFY(drawnOn(box->grab().toImage()));
    // Hiding, showing and repainting forces a new paint, so the drawing must come from the kept
    // page image rather than a single paint.
    box->hide();
    box->show();
    box->repaint();
    QVERIFY2(drawnOn(box->grab().toImage()), "the drawing was lost on repaint");

    PrintStartDoc(8.5, 11, box.get());
    // A new start clears the whole page to white.
    QVERIFY(allOneColour(box->grab().toImage(), Qt::white));
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::textExtentIsInTwipsOnEverySurface()
{
    SurfaceFixture f;
    f.printer.res = 600;
    printerState().fontSize = 12;
    // 816 x 1056 px is 8.5 x 11 inches at 96 dpi.
    auto box = pictureBox(816, 1056); // the whole sheet: scale 1
    PrintStartDoc(8.5, 11, box.get());
    PrintFontSize(12);

    const QString text = QStringLiteral("Dayvane calendar");
    const auto onPrinter = stdBGDI::apiTextHightAndWidth(text, Printer);
    const auto onPreview = stdBGDI::apiTextHightAndWidth(text, *box);
    // The same font in twips measures alike on a 600-dpi printer and a 96-dpi screen.
    QVERIFY2(qAbs(onPrinter.cx - onPreview.cx) < onPreview.cx / 10,
             qPrintable(QStringLiteral("%1 vs %2").arg(onPrinter.cx).arg(onPreview.cx)));
    QVERIFY(qAbs(onPrinter.cy - onPreview.cy) < onPreview.cy / 5);
    QVERIFY(onPreview.cy > 240 && onPreview.cy < 400); // 12 points = 240 twips plus leading

    QLabel source;
    QFont big = source.font();
    big.setPointSizeF(24);
    source.setFont(big);
    // The third argument measures in the source's 24-point font, so the result must be more than
    // 1.7 times wider than at 12 points.
    const auto larger = stdBGDI::apiTextHightAndWidth(text, Printer, &source);
    QVERIFY(larger.cx > onPrinter.cx * 17 / 10);
    QCOMPARE(printerState().fontSize, 12.0); // the surface keeps its own font
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::refusedPrintIsAbandoned_data()
{
    QTest::addColumn<bool>("failBegin");
    QTest::addColumn<QString>("location");

    // With beginning failing, the error surfaces at the first text drawn, because drawing is what
    // starts the page.
    QTest::newRow("page cannot be started") << true << QStringLiteral("stdBPrtPview.PrintPrint");
    QTest::newRow("queue refuses the job") << false << QStringLiteral("stdBPrtPview.PrintEndDoc");
}

void TestOutputSurface::refusedPrintIsAbandoned()
{
    QFETCH(bool, failBegin);
    QFETCH(QString, location);
    SurfaceFixture f;
    f.printer.failBegin = failBegin;
    // Only one failure mode is active in each row.
    f.printer.failEnd = !failBegin;

    PrintStartDoc(8.5, 11, Printer);
    PrintCurrentX(1440);
    PrintPrint(QStringLiteral("first"));
    PrintBox(1440, 1440, 720, 720);
    PrintEndDoc();

    // However many calls follow the failure, only one message is shown, and the box and end call
    // after it add nothing.
    QCOMPARE(f.msg.shown.size(), 1);
    const QString prompt = f.msg.shown[0].prompt;
    QVERIFY2(prompt.startsWith(QStringLiteral("There is an unspecified printer error.")), qPrintable(prompt));
    QVERIFY2(prompt.contains(QStringLiteral("Location:   \t") + location), qPrintable(prompt));
    // The message carries error number 482 along with the location where the failure surfaced.
    QVERIFY(prompt.contains(QStringLiteral("Number:     \t482")));
    QCOMPARE(f.printer.aborts, 1);
    QCOMPARE(f.printer.begins, 1); // the rest of the page was not tried again
    QVERIFY(gbPrintAbandoned);

    // The next print starts clean.
    f.printer.failBegin = f.printer.failEnd = false;
    PrintStartDoc(8.5, 11, Printer);
    PrintBox(1440, 1440, 720, 720);
    PrintEndDoc();
    QVERIFY(!gbPrintAbandoned);
    QCOMPARE(f.printer.begins, 2);
    // When beginning failed, the first job never reached an end. When ending failed, the fake
    // counted the refused end as well.
    QCOMPARE(f.printer.ends, failBegin ? 1 : 2);
    QCOMPARE(f.printer.aborts, 1);
    QCOMPARE(f.msg.shown.size(), 1);
}

void TestOutputSurface::noPrinterStillPreviews()
{
    SurfaceFixture f;
    f.printer.count = 0;
    f.printers.count = 0;
    auto box = pictureBox(408, 528);

    PrintStartDoc(8.5, 11, box.get());
    // Starting twice checks that a repeated preview start with no printer also stays silent.
    PrintStartDoc(8.5, 11, box.get());

    // Looking needs no printer: the locale's paper (Letter here) with the
    // usual quarter-inch border stands in, silently, and drawing works.
    QVERIFY2(f.msg.shown.isEmpty(), qPrintable(f.msg.shown.isEmpty() ? QString() : f.msg.shown[0].prompt));
    QVERIFY(!gbPrintMode);
    QCOMPARE(fInchToTwip(0.5, true, Printer), 720L);
    PrintBox(1440, 1440, 720, 720);
    QVERIFY(f.msg.shown.isEmpty());
    // 408 px is 4.25 inches, half of Letter's 8.5.
    QCOMPARE(gsngPreviewScale, 0.5);
    QCOMPARE(glOffsetX, 360L);
    QCOMPARE(gPaperInches, QSizeF(8.5, 11));
    QCOMPARE(box->pageImage().size(), QSize(408, 528));

    // Where the locale measures in metric units the paper is A4.
    f.locale.f = testsupport::FakeLocale::german();
    auto a4 = pictureBox(408, 528);
    PrintStartDoc(8.5, 11, a4.get());
    QVERIFY(qAbs(gPaperInches.width() - 210 / 25.4) < 1e-9 && qAbs(gPaperInches.height() - 297 / 25.4) < 1e-9);
    // The box is refitted to the proportions of A4, 210 by 297.
    QVERIFY(qAbs(double(a4->width()) / a4->height() - 210.0 / 297) < 0.01);
    QVERIFY(f.msg.shown.isEmpty());
}

void TestOutputSurface::pageThroughQtPrinterLandsInPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF's text cannot be read back");
    SurfaceFixture f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    platform::QtPrinter printer(pdf); // Letter, quarter-inch margins
    // install resets the modules and points the services at the PDF printer, leaving the fixture's
    // fake unused.
    f.install(&printer);

    PrintStartDoc(8.5, 11, Printer);
    QCOMPARE(glOffsetX, 360L);
    QCOMPARE(glOffsetY, 360L);
    PrintFontName(QStringLiteral("Arial"));
    PrintFontSize(14);
    PrintCurrentX(1440); // one inch from the sheet's left edge
    PrintCurrentY(2880); // two inches from its top
    PrintPrint(QStringLiteral("Dayvane"));
    PrintDrawWidth(4);
    // This box is half an inch in from the corner, one inch wide and half an inch tall.
    PrintBox(720, 720, 1440, 720);
    PrintEndDoc();
    QVERIFY(f.msg.shown.isEmpty());

    QProcess run;
    // -bbox writes HTML that gives the page size and each word's box in points.
    run.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const auto pm = page.match(html);
    QVERIFY2(pm.hasMatch(), qPrintable(html));
    // 8.5 inches x 72 = 612 points.
    QCOMPARE(qRound(pm.captured(1).toDouble()), 612); // 8.5 inches in points
    // The pattern captures xMin, yMin and yMax of the word; only xMin and yMin are checked.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Dayvane</word>"));
    const auto wm = word.match(html);
    QVERIFY2(wm.hasMatch(), qPrintable(html));
    // The text's top-left corner lands where the page put it: 72 and 144 points.
    QVERIFY2(qAbs(wm.captured(1).toDouble() - 72) < 3, qPrintable(wm.captured(0)));
    QVERIFY2(qAbs(wm.captured(2).toDouble() - 144) < 4, qPrintable(wm.captured(0)));
}

QTEST_MAIN(TestOutputSurface)
#include "tst_outputsurface.moc"
