// dayvane_floor_pages: the floors of the printed pages for scripts/bench, drawn
// with nothing but QPainter on the kind of page the program's benchmarks print
// on (an image at 150 dpi):
//
//   month    an 8.5 x 11 portrait page: border, heading, month title, weekday
//            names and January 2025's 31 day boxes, each with its number and
//            three lines of memo ("Memo line one", "second line N", "third and
//            last"), as BM_PrintMonthPage_Printer prints them
//   year     the same page with 2024's twelve months of day numbers, as
//            BM_YearPageRender prints them
//   preview  the month page recorded once into a QPicture and replayed into a
//            640 x 830 image, next to BM_PrintMonthPage_Preview
//
// Prints the median over 5 batches of each: "month <ms> year <ms> preview <ms>".
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDpi = 150;
const QSize kPage(kDpi * 17 / 2, kDpi * 11);

// Sized in pixels of the 150 dpi page, so that the picture recorded at its
// own resolution replays the same page.
QFont font(int points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(points * kDpi / 72);
    f.setBold(bold);
    return f;
}

QImage newPage()
{
    QImage page(kPage, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kDpi / 0.0254));
    page.setDotsPerMeterY(qRound(kDpi / 0.0254));
    page.fill(Qt::white);
    return page;
}

void drawMonth(QPainter &p)
{
    const QRect area(kDpi / 2, kDpi / 2, kPage.width() - kDpi, kPage.height() - kDpi);
    p.drawRect(area);
    p.setFont(font(8, true));
    p.drawText(QRect(area.left(), area.top(), area.width(), kDpi / 4), Qt::AlignLeft,
               QStringLiteral("Benchmark heading"));
    p.setFont(font(20, true));
    p.drawText(QRect(area.left(), area.top() + kDpi / 4, area.width(), kDpi / 2), Qt::AlignCenter,
               QStringLiteral("January 2025"));
    const int top = area.top() + kDpi;
    const int cellW = area.width() / 7;
    const int cellH = (area.bottom() - top - kDpi / 4) / 6;
    p.setFont(font(9));
    for (int d = 0; d < 7; ++d)
        p.drawText(QRect(area.left() + d * cellW, top, cellW, kDpi / 4), Qt::AlignCenter, QLocale::c().dayName(d + 1));
    const QDate first(2025, 1, 1);
    const int lead = first.dayOfWeek() - 1;
    const QFont number = font(10, true);
    const QFont memo = font(8);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const int c = lead + day - 1;
        const QRect box(area.left() + (c % 7) * cellW, top + kDpi / 4 + (c / 7) * cellH, cellW, cellH);
        p.drawRect(box);
        p.setFont(number);
        p.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, QString::number(day));
        p.setFont(memo);
        p.drawText(box.adjusted(6, kDpi / 4, -6, -4), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Memo line one\nsecond line %1\nthird and last").arg(day));
    }
}

void drawYear(QPainter &p)
{
    const QRect area(kDpi / 2, kDpi / 2, kPage.width() - kDpi, kPage.height() - kDpi);
    p.drawRect(area);
    p.setFont(font(24, true));
    p.drawText(QRect(area.left(), area.top(), area.width(), kDpi / 2), Qt::AlignCenter, QStringLiteral("2024"));
    const int monthW = area.width() / 3;
    const int monthH = (area.height() - kDpi / 2) / 4;
    const QFont title = font(11, true);
    const QFont small = font(8);
    for (int m = 1; m <= 12; ++m) {
        const QRect box(area.left() + ((m - 1) % 3) * monthW, area.top() + kDpi / 2 + ((m - 1) / 3) * monthH, monthW,
                        monthH);
        p.setFont(title);
        p.drawText(QRect(box.left(), box.top(), box.width(), kDpi / 4), Qt::AlignCenter, QLocale::c().monthName(m));
        p.setFont(small);
        const int colW = (box.width() - 20) / 7;
        const int rowH = (box.height() - kDpi / 4) / 7;
        for (int d = 0; d < 7; ++d)
            p.drawText(QRect(box.left() + 10 + d * colW, box.top() + kDpi / 4, colW, rowH), Qt::AlignCenter,
                       QLocale::c().dayName(d + 1, QLocale::NarrowFormat));
        const QDate first(2024, m, 1);
        const int lead = first.dayOfWeek() - 1;
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const int c = lead + day - 1;
            p.drawText(QRect(box.left() + 10 + (c % 7) * colW, box.top() + kDpi / 4 + (1 + c / 7) * rowH, colW, rowH),
                       Qt::AlignCenter, QString::number(day));
        }
    }
}

// The median over 5 batches of `count` runs of `work`, in ms a run.
double medianMs(int count, const std::function<void()> &work)
{
    double ms[5];
    for (double &m : ms) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < count; ++i)
            work();
        m = t.nsecsElapsed() / 1e6 / count;
    }
    std::sort(ms, ms + 5);
    return ms[2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const double month = medianMs(20, [] {
        QImage page = newPage();
        QPainter p(&page);
        drawMonth(p);
    });
    const double year = medianMs(20, [] {
        QImage page = newPage();
        QPainter p(&page);
        drawYear(p);
    });
    QPicture picture;
    {
        QPainter p(&picture);
        drawMonth(p);
    }
    const double preview = medianMs(20, [&picture] {
        QImage box(640, 830, QImage::Format_RGB32);
        box.fill(Qt::white);
        QPainter p(&box);
        p.scale(640.0 / kPage.width(), 830.0 / kPage.height());
        p.drawPicture(0, 0, picture);
    });
    std::printf("month %.3f year %.3f preview %.3f\n", month, year, preview);
    return 0;
}
