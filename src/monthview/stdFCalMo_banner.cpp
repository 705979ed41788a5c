// The banner of the month window: its width, its stored text and its drag.
#include "monthview/stdFCalMo.h"

void stdFCalMo::connectBannerCommands() {}

bool stdFCalMo::bannerEvent(QObject *, QEvent *) { return false; }

// Placeholder until the banner's behaviour lands: nothing is stored yet.
void stdFCalMo::SetBannerWidth() {}
void stdFCalMo::tbxBanner_Change() {}
void stdFCalMo::tbxBanner_MouseDown(int, int, double, double) {}
void stdFCalMo::tbxBanner_MouseMove(int, int, double, double) {}
