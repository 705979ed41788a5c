// The month picture's commands: loading, placing, removing and printing it.
#include "monthview/stdFCalMo.h"

#include "document/stdBFileCDLG.h"
#include "platform/PictureFile.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QAction>

using stdBGenlCommon::fMsgBoxSafe;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString notAvailableText(const QString &why)
{
    return QStringLiteral("Picture is not available.  ") + why + QStringLiteral(".") + kCrLf +
           QStringLiteral("This could be due to a failed network connection ") +
           QStringLiteral("or from deleting or moving the") + kCrLf + QStringLiteral("file on your local machine.  ") +
           stdBGenlCommon::gsAppTitle + QStringLiteral(" will remove the picture setting.") + kCrLf +
           QStringLiteral("You can load a new picture by selecting File - Load Picture.  ");
}

} // namespace

void stdFCalMo::connectPictureCommands()
{
    mnuLoadPicture->setEnabled(true);
    connect(mnuLoadPicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuLoadPicture_Click", [this] { mnuLoadPicture_Click(); }));
    connect(mnuRemovePicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuRemovepicture_Click", [this] { mnuRemovepicture_Click(); }));
    connect(mnuPrintPicture, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuPrintPicture_Click", [this] { mnuPrintPicture_Click(); }));
}

void stdFCalMo::mnuLoadPicture_Click()
{
    Proc p("stdFCalMo", "mnuLoadPicture_Click");
    // 1. The Open dialog; Cancel changes nothing.
    stdBFileCDLG::DialogArgs args;
    args.flags = 4100;
    args.filter = PictureCell::openFilter();
    args.filterIndex = 0;
    args.title = QStringLiteral("Open a picture...");
    args.defaultExtension = QStringLiteral("bmp");
    bool chosen = false;
    p([&] { chosen = stdBFileCDLG::fGetOpenFileName(args); });
    if (!chosen)
        return;
    const QString path = args.fileName;

    // The file is read before its path is stored, so a file that is no
    // picture never reaches the settings to be refused again at every start.
    int refused = 0;
    p([&] {
        try {
            platform::fLoadPicture(path);
        } catch (const RtError &e) {
            refused = e.number();
            if (refused != 481)
                throw;
        }
    });
    if (refused == 481) {
        p([] { fMsgBoxSafe(QStringLiteral("Invalid picture file.  Try again."), platform::vbInformation); });
        return;
    }
    if (refused != 0)
        return;

    // 2. Store the picture's path.
    if (!p([&] { stdBOptions::WriteSetting(settingskeys::kPicture, path); }))
        return;
    // 3, 4. A picture gone in the meantime has been reported and removed.
    bool placed = false;
    p([&] { placed = fLoadPictureToCalMo(); });
    if (!placed)
        return;
    // 5. Show the picture over the grid.
    p([&] {
        pbxPictureDest->show();
        pbxPictureDest->raise();
    });
}

bool stdFCalMo::fLoadPictureToCalMo()
{
    Proc p("stdFCalMo", "fLoadPictureToCalMo");
    auto enableCommands = [this](bool on) {
        mnuRemovePicture->setEnabled(on);
        mnuPrintPicture->setEnabled(on);
    };
    // 1. Read the stored picture's path.
    QString path;
    p([&] { path = stdBOptions::fReadSetting(settingskeys::kPicture); });
    // 2. Without a picture, switch off the Remove and Print Picture commands.
    if (path.isEmpty()) {
        p([&] { enableCommands(false); });
        return true;
    }
    // 3, 4. One reading gives both the proportions and the source picture. A
    // file or folder that has gone clears the setting; any other failure is
    // reported and the box keeps the picture it had.
    QString missing;
    p([&] { missing = pbxPictureDest->load(path); });
    if (!missing.isEmpty()) {
        p([&] { fMsgBoxSafe(notAvailableText(missing), platform::vbExclamation); });
        mnuRemovepicture_Click();
        return false;
    }
    // 5. The window itself takes nothing of the picture.
    // 6. In the last column of the last row.
    p([&] { pbxPictureDest->place(m_layout, twips::fromPxX(width())); });
    // 7. Switch on the Remove and Print Picture commands.
    p([&] { enableCommands(true); });
    return true;
}

void stdFCalMo::mnuRemovepicture_Click()
{
    Proc p("stdFCalMo", "mnuRemovepicture_Click");
    p([&] { pbxPictureDest->hide(); });
    p([] { stdBOptions::WriteSetting(settingskeys::kPicture, QString()); });
    p([&] {
        mnuRemovePicture->setEnabled(false);
        mnuPrintPicture->setEnabled(false);
    });
    // Nothing is left holding the picture.
    p([&] { pbxPictureDest->clear(); });
}

void stdFCalMo::mnuPrintPicture_Click() { PictureCell::printPicture(printLayout(), *m_layoutHost); }
