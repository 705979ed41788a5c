// stdBPrtPview is the output surface (drawing operations); stdFPrtPview is the
// Print Preview window that shows its pages.
//
// The output surface: every printed or previewed page is drawn through these
// operations in page twips (twips from the top-left corner of the sheet the
// page is laid out for). The surface sends each step to the printer or to a
// preview target, shrunk by the preview scale.
//
// A page is laid out for a sheet with the usual quarter-inch unprintable
// border. On the queue's own sheet (A4, or a sheet without a border) it is
// placed as it would be on that sheet, from the corner of the printable area,
// and shrunk as a whole, never cut, when that sheet's printable area is
// smaller. The preview shows the queue's sheet the same way; without a queue,
// the locale's paper (Letter or A4) with the quarter-inch border.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform {
class Picture;
}

namespace stdBPrtPview {

// What a drawing device remembers between operations. Positions are in the
// device's own twips (from the printable corner on the printer; from the
// inner top-left corner on a target); line widths in device pixels.
struct DrawState {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
    int drawWidth = 1;
    double currentX = 0;
    double currentY = 0;
};

// A surface that shows a page on screen: the preview picture box or a
// window. It owns the page image, which keeps the drawing between repaints.
class IPreviewTarget {
public:
    virtual ~IPreviewTarget() = default;
    // The widget whose inner area shows the page.
    virtual QWidget *targetWidget() = 0;
    // A control is fitted to the sheet's proportions; a window keeps its size.
    virtual bool isControl() const = 0;
    virtual QImage &pageImage() = 0;
    virtual DrawState &drawState() = 0;
};

// A picture box: a frame that shows its page image.
class PictureBox : public QFrame, public IPreviewTarget {
public:
    explicit PictureBox(QWidget *parent = nullptr);
    QWidget *targetWidget() override { return this; }
    bool isControl() const override { return true; }
    QImage &pageImage() override { return m_page; }
    DrawState &drawState() override { return m_state; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_page;
    DrawState m_state;
};

// The printer, as an argument where a surface or an object is asked for.
struct PrinterObject {};
inline constexpr PrinterObject Printer{};

// Surface state, one for the whole program.
inline bool gbPrintMode = false;
inline IPreviewTarget *gPreviewTarget = nullptr;
inline double gsngPageWidth = 0;  // inches
inline double gsngPageHeight = 0; // inches
inline double gsngMarginX = 0;    // inches
inline double gsngMarginY = 0;    // inches
inline long glOffsetX = 0;        // twips
inline long glOffsetY = 0;        // twips
inline double gsngPreviewScale = 1;
// The border a page is laid out for, inches; page twips less this border
// are twips from the corner of the printable area.
inline constexpr double kReferenceMargin = 0.25;
// The sheet the page really goes on and its printable area on it, inches.
inline QSizeF gPaperInches;
inline QRectF gPrintableInches;
// The whole page shrinks by this (never grows) when the printable area laid
// out for does not fit the real one.
inline double gsngFitScale = 1;
// Set when a printer failure stopped the page: its job has been aborted and
// further drawing on the printer is skipped until the next PrintStartDoc.
inline bool gbPrintAbandoned = false;

void resetState();

// The printer's font, colour, line width and position.
DrawState &printerState();

// Rounds to the nearest whole number, halves to the even neighbour.
long fRound(double value);

// The sheet a preview shows, inches, portrait or landscape: the queue's
// paper, or the locale's without a queue.
QSizeF fPreviewPaperInches(bool landscape);

// Sets up one page on the printer (print mode) or on `target` (preview mode;
// a null target selects the printer).
void PrintStartDoc(double sheetWidth, double sheetHeight, PrinterObject);
void PrintStartDoc(double sheetWidth, double sheetHeight, IPreviewTarget *target);
void PrintEndDoc();
void PrintCurrentX(double x);
void PrintCurrentY(double y);
void PrintPrint(const QString &text);
void PrintFontName(const QString &name);
void PrintFontBold(bool bold);
void PrintFontItalic(bool italic);
void PrintFontSize(double points);
void PrintDrawWidth(double width);
void PrintBox(double x, double y, double width, double height);
// Copies `source`'s picture stretched onto the page; left, top, width and
// height are inches on the sheet.
void PrintPicture(QWidget *source, double left, double top, double width, double height);
// The same for a picture already taken (a snapshot of a picture box).
void PrintPicture(const QImage &picture, double left, double top, double width, double height);
// Paints a picture straight onto the printer, stretched to width x height
// twips with its corner at (x, y) in the printer's own twips, measured from
// the corner of its printable area (the page mapping does not apply). Draws
// nothing in preview mode.
void PrintPaintPicture(const platform::Picture &picture, double x, double y, double width, double height);

// Unit conversions on an object: a picture box, a window or the printer; any
// other widget is measured by its container. A failed conversion yields 0.
double fTwipToInch(double twips, bool horizontal, const QWidget *object);
double fTwipToInch(double twips, bool horizontal, PrinterObject);
long fInchToTwip(double inches, bool horizontal, const QWidget *object);
long fInchToTwip(double inches, bool horizontal, PrinterObject);
// The rule itself, for an object measuring `extentTwips` and `extentInches`
// along the axis: twips per inch rounded to a whole number, times `inches`.
long fInchToTwip(double inches, double extentTwips, double extentInches);

} // namespace stdBPrtPview
