// dayvane_floor_monthswitch: the floor of a month switch for scripts/bench:
// the plain month window (FloorWindow.h) shown offscreen, its boxes and 37
// cells given the other of two months' texts and repainted, as
// BM_MakeCalMo_Window does with the program's month window.
//
//   dayvane_floor_monthswitch FILE.cal WIDTH HEIGHT
//
// The two months are October and March 2024, their texts read from FILE.cal
// once before the timing. Prints the median over 5 batches of 200 switches of
// a switch's time: "switch <us>".
#include "FloorWindow.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: dayvane_floor_monthswitch FILE.cal WIDTH HEIGHT\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    floorwindow::Window w;
    const std::vector<unsigned char> bytes = floorwindow::readFile(argv[1]);
    const int months[2] = {10, 3};
    const floorwindow::MonthTexts texts[2] = {floorwindow::monthTexts(bytes, 2024, months[0]),
                                              floorwindow::monthTexts(bytes, 2024, months[1])};
    w.window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    w.window.show();
    QCoreApplication::processEvents();

    constexpr int kBatches = 5, kSwitches = 200;
    double batchUs[kBatches];
    int i = 0;
    for (double &us : batchUs) {
        QElapsedTimer t;
        t.start();
        for (int s = 0; s < kSwitches; ++s, ++i) {
            w.showMonth(2024, months[i & 1], texts[i & 1]);
            QCoreApplication::processEvents();
        }
        us = t.nsecsElapsed() / 1e3 / kSwitches;
    }
    std::sort(batchUs, batchUs + kBatches);
    std::printf("switch %.1f\n", batchUs[kBatches / 2]);
    return 0;
}
