#include "platform/HelpWindow.h"
