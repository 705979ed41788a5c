/*
 * Runs the platform's Open and Save As dialogs for a DialogArgs record: run converts its filter,
 * title, folder and flags into a FileDialogRequest, asks the dialog service, and writes the chosen
 * path and its file name back into the same record, all inside one Proc.
 */
#include "document/stdBFileCDLG.h"

#include "platform/Services.h"
#include "shell/RtError.h"

#include <QFileInfo>

namespace stdBFileCDLG {

// Removes every NUL, wherever it stands.
QString fStripNulls(const QString &text)
{
    QString out = text;
    out.remove(QChar(0));
    return out;
}

QString fDialogFilter(const QString &filter)
{
    QString f = filter;
    f.replace(QLatin1Char('|'), QChar(0));
    // For example "All (*.*)| *.*" becomes "All (*.*)", NUL, " *.*", then NUL, NUL.
    return f + QChar(0) + QChar(0);
}

namespace {

bool run(DialogArgs &args, bool save, const char *procedure)
{
    bool chosen = false;
    Proc p("stdBFileCDLG", procedure);
    p([&] {
        auto *dialogs = platform::services().dialogs;
        // No dialog service raises error 5 through the Proc.
        if (dialogs == nullptr)
            RaiseError(5);
        platform::FileDialogRequest r;
        r.filter = fDialogFilter(args.filter);
        r.filterIndex = args.filterIndex;
        r.initialFolder = args.initialFolder;
        r.title = args.title;
        r.defaultExtension = args.defaultExtension;
        // Flag bit 0x1000 asks that the file already exist.
        r.mustExist = (args.flags & 0x1000) != 0;
        QString path = fStripNulls(args.fileName);
        chosen = save ? dialogs->getSaveFileName(r, path) : dialogs->getOpenFileName(r, path);
        if (!chosen) {
            // On cancel the name, title and flags are emptied.
            args.fileName.clear();
            args.fileTitle.clear();
            args.flags = 0;
            return;
        }
        // Paths are kept whole, however long.
        args.fileName = fStripNulls(path);
        args.fileTitle = QFileInfo(args.fileName).fileName();
        // Only the flag bits within 0x1FF1F are kept.
        args.flags &= 0x1FF1F;
    });
    return chosen;
}

} // namespace

bool fGetOpenFileName(DialogArgs &args) { return run(args, false, "fGetOpenFileName"); }
bool fGetSaveFileName(DialogArgs &args) { return run(args, true, "fGetSaveFileName"); }

} // namespace stdBFileCDLG
