#include "platform/QtPrinter.h"

#include "platform/FontNames.h"
#include "shell/RtError.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
[[noreturn]] void noPrinter() { RaiseError(482, QStringLiteral("No printer is installed")); }
} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(const QString &pdfPath, QPageSize::PageSizeId paper, double marginInches)
    : m_pdfPath(pdfPath), m_pdfPaper(paper), m_pdfMargin(marginInches)
{
}

QtPrinter::~QtPrinter()
{
    // A page begun and never ended is not sent half drawn.
    if (m_painter && m_painter->isActive())
        abort();
}

QPrinter *QtPrinter::printer() const
{
    if (m_looked)
        return m_printer.get();
    m_looked = true;
    if (!m_pdfPath.isEmpty()) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfPath);
        m_printer->setPageSize(QPageSize(m_pdfPaper));
        m_printer->setPageMargins(QMarginsF(m_pdfMargin, m_pdfMargin, m_pdfMargin, m_pdfMargin), QPageLayout::Inch);
    } else {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
            if (all.isEmpty())
                return nullptr;
            info = all.constFirst();
        }
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // A new printer object starts on the locale's paper, not the queue's:
        // take the paper the queue is set to (and with it its margins).
        const QPageSize paper = info.defaultPageSize();
        if (paper.isValid())
            m_printer->setPageSize(paper);
    }
    m_printer->setFullPage(false);
    m_printer->setPageOrientation(m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer->setColorMode(m_color ? QPrinter::Color : QPrinter::GrayScale);
    return m_printer.get();
}

QPrinter &QtPrinter::existingPrinter() const
{
    QPrinter *p = printer();
    if (p == nullptr)
        noPrinter();
    return *p;
}

int QtPrinter::installedCount() const
{
    if (!m_pdfPath.isEmpty())
        return 1;
    // Asking CUPS costs a round trip; the answer is kept for two seconds, so a
    // screen that repaints while scrolling does not ask on every paint.
    if (!m_countAge.isValid() || m_countAge.elapsed() > 2000) {
        m_count = static_cast<int>(QPrinterInfo::availablePrinterNames().size());
        m_countAge.start();
    }
    return m_count;
}

QString QtPrinter::defaultName() const
{
    const QPrinter *p = printer();
    return p != nullptr ? (m_pdfPath.isEmpty() ? p->printerName() : m_pdfPath) : QString();
}

int QtPrinter::orientation() const { return m_orientation; }

void QtPrinter::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        RaiseError(380, QStringLiteral("Orientation %1 is neither portrait nor landscape").arg(orientation));
    QPrinter &p = existingPrinter();
    if (!p.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait))
        RaiseError(483, fErrorText(483));
    m_orientation = orientation;
}

QSizeF QtPrinter::paperSizeInches() const { return existingPrinter().paperRect(QPrinter::Inch).size(); }

QRectF QtPrinter::printableRectInches() const
{
    // The page rectangle is measured from the paper's corner.
    return existingPrinter().pageRect(QPrinter::Inch);
}

int QtPrinter::resolution() const { return existingPrinter().resolution(); }

bool QtPrinter::colorMode() const { return m_color; }

void QtPrinter::setColorMode(bool color)
{
    existingPrinter().setColorMode(color ? QPrinter::Color : QPrinter::GrayScale);
    m_color = color;
}

QPaintDevice *QtPrinter::metricsDevice() { return &existingPrinter(); }

QPainter *QtPrinter::beginPage()
{
    if (m_painter && m_painter->isActive())
        return m_painter.get();
    QPrinter &p = existingPrinter();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&p))
        RaiseError(482, QStringLiteral("The page could not be started on %1").arg(defaultName()));
    m_painter = std::move(painter);
    return m_painter.get();
}

void QtPrinter::endDoc()
{
    if (!m_painter || !m_painter->isActive())
        return;
    const bool ended = m_painter->end();
    m_painter.reset();
    if (!ended || m_printer->printerState() == QPrinter::Error)
        RaiseError(482, QStringLiteral("The print queue %1 refused the job").arg(defaultName()));
}

void QtPrinter::abort()
{
    if (m_printer && m_painter && m_painter->isActive()) {
        m_printer->abort();
        m_painter->end();
    }
    m_painter.reset();
    // A printer object that has aborted a job is not reused; the next print
    // gets a fresh one with the same orientation and colour mode.
    m_printer.reset();
    m_looked = false;
}

// CUPS keeps no font list of its own: the printer renders whatever the
// program's font database holds.
QStringList QtPrinter::fontNames() const
{
    if (printer() == nullptr)
        noPrinter();
    // Qt prints with the same fonts the screen has.
    return fontnames::installedFamilies();
}

} // namespace platform
