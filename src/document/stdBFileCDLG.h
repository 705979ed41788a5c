// The Open and Save As dialogs.
#pragma once

#include <QString>

namespace stdBFileCDLG {

struct DialogArgs {
    QString fileName;
    QString fileTitle;
    int flags = 0;
    QString filter = QStringLiteral("All (*.*)| *.*");
    int filterIndex = 1;
    QString initialFolder;
    QString title;
    QString defaultExtension;
};

// True when the user chose a file; fileName and fileTitle then hold it.
bool fGetOpenFileName(DialogArgs &args);
bool fGetSaveFileName(DialogArgs &args);
QString fStripNulls(const QString &text);

// "|" separators become NULs, and two NULs end the list.
QString fDialogFilter(const QString &filter);

inline const QString kCalendarFilter =
    QStringLiteral("Calendar Files (*.cal)") + QChar(0) + QStringLiteral("*.cal") + QChar(0) + QChar(0);

} // namespace stdBFileCDLG
