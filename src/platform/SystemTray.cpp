#include "platform/SystemTray.h"
