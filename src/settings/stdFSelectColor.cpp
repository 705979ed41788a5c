#include "settings/stdFSelectColor.h"
