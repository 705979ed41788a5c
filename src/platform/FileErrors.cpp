#include "platform/FileErrors.h"

#include "shell/RtError.h"

#include <QString>
#include <QtGlobal>
#include <cerrno>

namespace platform {

int fileErrorNumber(int err, ErrorPlace where)
{
    const bool folder = where == ErrorPlace::Folder;
    switch (err) {
    case ENOENT: return folder ? 76 : 53;
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return folder ? 75 : 70;
    case EISDIR: return 75;
    case ENOSPC:
    case EDQUOT: return 61;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case EILSEQ: return 52;
    case ENOMEM: return 7;
    default: return 57;
    }
}

void throwFileError(int err, ErrorPlace where) { throw RtError(fileErrorNumber(err, where), qt_error_string(err)); }

} // namespace platform
