#include "shell/stdFSysTray.h"
