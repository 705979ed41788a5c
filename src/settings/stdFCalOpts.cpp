#include "settings/stdFCalOpts.h"
