// The System Information dialog: thirteen facts about the computer, titles
// on the left, values on the right, gathered afresh at each opening.
#pragma once

#include "platform/FormRegistry.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class stdFSysInfo : public QDialog, public FormBase {
    Q_OBJECT
public:
    explicit stdFSysInfo(QWidget *owner = nullptr);
    ~stdFSysInfo() override;

    // Loads a new dialog over `owner` and shows it modally.
    static void ShowModal(QWidget *owner);

    // The thirteen titles and values, each line ended by CR LF.
    static QString Titles();
    static QString ShowSys();

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFSysInfo"); }
    bool unloadForm(int mode) override;

    void Form_Load();
    void cmdClose_Click();

    QLabel *lblTitles = nullptr;
    QLabel *lblData = nullptr;
    QPushButton *cmdClose = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_unloaded = false;
};
