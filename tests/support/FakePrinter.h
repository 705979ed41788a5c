// A printer double whose page is an image at a low resolution; it records
// the job's beginning, end and abort and can refuse either.
#pragma once

#include "platform/Services.h"
#include "shell/RtError.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <memory>

namespace testsupport {

// Serves as both the device and the printer list. A count of zero makes the queries that need a
// printer raise error 482; installedCount, defaultName, orientation, colour mode and fontNames
// still answer.
class FakePrinter : public platform::IPrinterDevice, public platform::IPrinters {
public:
    int installedCount() const override { return count; }
    QString defaultName() const override { return count > 0 ? QStringLiteral("Fake") : QString(); }
    int orientation() const override { return orient; }
    void setOrientation(int o) override
    {
        if (count == 0)
            RaiseError(482, QStringLiteral("No printer"));
        orient = o;
    }
    QSizeF paperSizeInches() const override
    {
        if (count == 0)
            RaiseError(482, QStringLiteral("No printer"));
        // Orientation 2 swaps the sides, so the default 8.5 x 11 sheet reads as 11 x 8.5.
        return orient == 2 ? portraitPaper.transposed() : portraitPaper;
    }
    QRectF printableRectInches() const override
    {
        if (count == 0)
            RaiseError(482, QStringLiteral("No printer"));
        // Like a real queue, the printable area turns with the paper; unless
        // told otherwise it lies in the middle of the sheet.
        const QPointF origin = portraitOrigin.x() < 0 ? QPointF((portraitPaper.width() - portraitArea.width()) / 2,
                                                                (portraitPaper.height() - portraitArea.height()) / 2)
                                                      : portraitOrigin;
        // With the defaults the centred corner is ((8.5-8.0)/2, (11-10.5)/2) = (0.25, 0.25); in
        // orientation 2 both the corner and the area are transposed.
        return orient == 2 ? QRectF(origin.transposed(), portraitArea.transposed()) : QRectF(origin, portraitArea);
    }
    int resolution() const override
    {
        if (count == 0)
            RaiseError(482, QStringLiteral("No printer"));
        return res;
    }
    bool colorMode() const override { return color; }
    void setColorMode(bool c) override { color = c; }
    QPaintDevice *metricsDevice() override
    {
        // Rebuilt on every call, so a changed `res` takes effect; 96 dpi gives qRound(96 / 0.0254)
        // = 3780 dots per metre.
        metrics = QImage(1, 1, QImage::Format_RGB32);
        metrics.setDotsPerMeterX(qRound(res / 0.0254));
        metrics.setDotsPerMeterY(qRound(res / 0.0254));
        return &metrics;
    }
    QPainter *beginPage() override
    {
        // A second call while a page is open returns the same painter and counts no new begin.
        if (painter)
            return painter.get();
        // Counted before the refusal check, so a refused start still shows in `begins`.
        ++begins;
        if (failBegin || count == 0)
            RaiseError(482, QStringLiteral("The page could not be started"));
        const QSizeF area = printableAreaInches();
        page = QImage(qRound(area.width() * res), qRound(area.height() * res), QImage::Format_RGB32);
        page.fill(Qt::white);
        painter = std::make_unique<QPainter>(&page);
        return painter.get();
    }
    void endDoc() override
    {
        // Without an open page it neither counts nor fails.
        if (!painter)
            return;
        // The painter ends before the refusal is raised, so a refused job still counts in `ends`
        // and `page` keeps what was drawn.
        painter.reset();
        ++ends;
        if (failEnd)
            RaiseError(482, QStringLiteral("The queue refused the job"));
    }
    void abort() override
    {
        // Counted even when no page is open.
        painter.reset();
        ++aborts;
    }
    QStringList fontNames() const override { return fonts; }

    int count = 1;
    QSizeF portraitPaper{8.5, 11.0};
    QSizeF portraitArea{8.0, 10.5};
    QPointF portraitOrigin{-1, -1}; // the area's corner on the sheet; centred when negative
    // Dots per inch; it is used for the metrics device and to size the page image.
    int res = 96;
    int orient = 1;
    bool color = false;
    // Makes beginPage raise error 482 after counting the attempt.
    bool failBegin = false;
    // Makes endDoc raise error 482 after the painter has ended and the job is counted.
    bool failEnd = false;
    QStringList fonts;
    int begins = 0, ends = 0, aborts = 0;
    QImage page, metrics;
    std::unique_ptr<QPainter> painter;
};

} // namespace testsupport
