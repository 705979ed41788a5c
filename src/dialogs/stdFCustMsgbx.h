// A message box for advisory messages the user can switch off. Each message
// has a name, the section under which the check box's state is stored, so a
// message switched off stays off on every later run.
#pragma once

#include "platform/FormRegistry.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class stdFCustMsgbx : public QDialog, public FormBase {
    Q_OBJECT
public:
    explicit stdFCustMsgbx(QWidget *parent = nullptr);
    ~stdFCustMsgbx() override;

    // The one box, created and loaded on first use and kept loaded, hidden,
    // between uses.
    static stdFCustMsgbx *instance();

    // True when the user has switched the message off: a stored value that
    // is not empty and not 0. A stored value that is no number is reported
    // and answers false, so the message is shown.
    static bool fIsCustMsgBxSuppressed(const QString &strInputMessageName);

    // The caller's sequence: nothing when the message is switched off,
    // otherwise the box with `text`, modally. True when it was shown.
    static bool ShowUnlessSuppressed(const QString &messageName, const QString &text);

    QString MessageName() const;
    void setMessageName(const QString &InputParameter);

    // Shows the box modally through the platform; nothing when it is
    // already up.
    void ShowModal();

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFCustMsgbx"); }
    bool unloadForm(int mode) override;

    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Unload(int &cancel);
    void cmdOk_Click();

    QLabel *lblMsg = nullptr;
    QCheckBox *ckbxDisplay = nullptr;
    QPushButton *cmdOK = nullptr;

public Q_SLOTS:
    // Escape puts the box away as its close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QString m_messageName;
    bool m_closingByOk = false;
    bool m_unloaded = false;
};
