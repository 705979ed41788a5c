#include "platform/PictureFile.h"
