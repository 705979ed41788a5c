// Opening the Options dialog from the month window.
#include "monthview/stdFCalMo.h"

void stdFCalMo::connectOptionsCommands() {}

// Placeholder until the Options dialog lands.
void stdFCalMo::mnuOptions_Click() {}
