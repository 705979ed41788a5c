#include "shell/SpeedRating.h"

#include <QElapsedTimer>
#include <QtGlobal>

namespace stdBGenlCommon {

namespace {
std::optional<int> speedRatingOverride;
}

int fSpeedRating()
{
    if (speedRatingOverride)
        return *speedRatingOverride;

    // An interval, so a monotonic clock: a wall-clock change in the middle
    // must not turn into a rating.
    QElapsedTimer clock;
    clock.start();
    // Volatile, so the optimiser keeps every one of the 3,000,000 counts: the
    // time they take is the measurement.
    volatile long count = 1;
    while (count <= 3000000)
        count = count + 1;
    const qint64 elapsedMs = clock.elapsed();
    return qRound(483 - 0.52 * static_cast<double>(elapsedMs));
}

void setSpeedRatingOverride(std::optional<int> rating) { speedRatingOverride = rating; }

} // namespace stdBGenlCommon
