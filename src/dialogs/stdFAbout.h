// The About box: the program's name, version and purpose, and the way to the
// System Information dialog.
#pragma once

#include "platform/FormRegistry.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class stdFAbout : public QDialog, public FormBase {
    Q_OBJECT
public:
    explicit stdFAbout(QWidget *owner = nullptr);
    ~stdFAbout() override;

    // Loads a new box over `owner` (a main window) and shows it modally.
    static void ShowModal(QWidget *owner);

    // "( Version 1.2.3 )" from the version the program was built as.
    static QString VersionText();

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFAbout"); }
    bool unloadForm(int mode) override;

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    QFrame *pnlTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCompatibility = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *imgLeftIcon = nullptr;
    QLabel *imgRightIcon = nullptr;
    QFrame *linSeparator = nullptr;
    QWidget *shpBorderOuter = nullptr;
    QWidget *shpBorderMiddle = nullptr;
    QWidget *shpBorderInner = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_unloaded = false;
};
