// The printer as Qt's print support gives it: the user's default CUPS queue
// (the first queue when none is the default), or a PDF file in its place.
#pragma once

#include "platform/Services.h"

#include <QElapsedTimer>
#include <QPageSize>

#include <memory>

class QPrinter;

namespace platform {

class QtPrinter : public IPrinterDevice {
public:
    // The user's default queue, looked up when first needed.
    QtPrinter();
    // A PDF file instead of a queue: US Letter with quarter-inch margins
    // unless told otherwise.
    explicit QtPrinter(const QString &pdfPath, QPageSize::PageSizeId paper = QPageSize::Letter,
                       double marginInches = 0.25);
    ~QtPrinter() override;
    QtPrinter(const QtPrinter &) = delete;
    QtPrinter &operator=(const QtPrinter &) = delete;

    int installedCount() const override;
    QString defaultName() const override;
    int orientation() const override;
    void setOrientation(int orientation) override;
    QSizeF paperSizeInches() const override;
    QRectF printableRectInches() const override;
    int resolution() const override;
    bool colorMode() const override;
    void setColorMode(bool color) override;
    QPaintDevice *metricsDevice() override;
    QPainter *beginPage() override;
    void endDoc() override;
    void abort() override;
    QStringList fontNames() const override;

private:
    // Null when no queue is installed.
    QPrinter *printer() const;
    QPrinter &existingPrinter() const;

    QString m_pdfPath;
    QPageSize::PageSizeId m_pdfPaper = QPageSize::Letter;
    double m_pdfMargin = 0.25;
    mutable QElapsedTimer m_countAge;
    mutable int m_count = 0;
    mutable std::unique_ptr<QPrinter> m_printer;
    mutable bool m_looked = false;
    std::unique_ptr<QPainter> m_painter;
    int m_orientation = 1;
    bool m_color = false;
};

} // namespace platform
