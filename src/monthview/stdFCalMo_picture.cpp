// The month picture: loading, placing, removing and printing it.
#include "monthview/stdFCalMo.h"

void stdFCalMo::connectPictureCommands() {}

// Placeholders until the month picture lands: no picture is ever set.
void stdFCalMo::mnuLoadPicture_Click() {}
void stdFCalMo::mnuRemovepicture_Click() {}
void stdFCalMo::mnuPrintPicture_Click() {}
bool stdFCalMo::fLoadPictureToCalMo() { return true; }
