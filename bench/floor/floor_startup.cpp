// dayvane_floor_startup: the plainest Qt program with the month window's
// widgets (FloorWindow.h), as the floor that scripts/bench times the
// program's start against.
//
//   dayvane_floor_startup [FILE.cal]
//
// With a calendar it reads the file and puts this month's memos in their
// cells. It shows the window and, as the program does with
// DAYVANE_EXIT_AFTER_SHOWN=1, ends after its first paint.
#include "FloorWindow.h"

#include <QTimer>

namespace {

// Quits after the first paint of the object it watches.
class QuitAfterPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    floorwindow::Window w;
    const QDate today = QDate::currentDate();
    floorwindow::MonthTexts texts;
    if (argc > 1)
        texts = floorwindow::monthTexts(floorwindow::readFile(argv[1]), today.year(), today.month());
    w.showMonth(today.year(), today.month(), texts);

    if (qEnvironmentVariableIntValue("DAYVANE_EXIT_AFTER_SHOWN") == 1)
        w.toolbar->installEventFilter(new QuitAfterPaint(w.toolbar));
    // The month window's size on a 1280 x 1024 screen.
    w.window.resize(925, 580);
    w.window.show();
    return app.exec();
}
