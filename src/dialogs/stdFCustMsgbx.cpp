#include "dialogs/stdFCustMsgbx.h"

#include "platform/ModalRunner.h"
#include "platform/TextFit.h"
#include "platform/Twips.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdBGenlCommonGui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr const char *kModule = "stdFCustMsgbx";
// The store keeps each message's choice under this key of its section.
const QString kKey = QString::fromLatin1(settingskeys::kMessageChoiceKey);

constexpr double kBoxWidth = 6060;
constexpr double kBoxHeight = 2625;
constexpr double kLabelLeft = 204, kLabelTop = 180, kLabelWidth = 5640;
// The box is this much wider than its message.
constexpr double kBoxMargin = 450;

// The stored choice as a number; empty reads as 0.
qint32 storedChoice(const QString &messageName)
{
    const QString value = stdBOptions::fReadSetting(messageName, kKey);
    return value.isEmpty() ? 0 : stdBOptions::fTextToLong(value);
}
} // namespace

stdFCustMsgbx::stdFCustMsgbx(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("stdFCustMsgbx"));
    setSizeGripEnabled(false);

    lblMsg = new QLabel(QStringLiteral("lblCustomMessage.  Set caption before showing form."), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setGeometry(twips::toPx(kLabelLeft, kLabelTop, kLabelWidth, 195));

    ckbxDisplay = new QCheckBox(QStringLiteral("&Don't display this message again."), this);
    ckbxDisplay->setObjectName(QStringLiteral("ckbxDisplay"));
    ckbxDisplay->setGeometry(twips::toPx(216, 1452, 2880, 372));

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::toPx(2580, 2076, 1020, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, guarded(kModule, "cmdOk_Click", [this] { cmdOk_Click(); }));

    setFixedSize(twips::toPxX(kBoxWidth), twips::toPxY(kBoxHeight));
}

stdFCustMsgbx::~stdFCustMsgbx() = default;

stdFCustMsgbx *stdFCustMsgbx::instance()
{
    for (FormBase *f : forms::loaded()) {
        auto *box = dynamic_cast<stdFCustMsgbx *>(f);
        if (box == nullptr)
            continue;
        if (!box->m_unloaded)
            return box;
        // Unloaded by its close box and not yet deleted: it goes now, so the
        // program never sees two of them.
        delete box;
        break;
    }
    auto *box = new stdFCustMsgbx();
    box->Form_Load();
    return box;
}

bool stdFCustMsgbx::fIsCustMsgBxSuppressed(const QString &strInputMessageName)
{
    Proc p(kModule, "fIsCustMsgBxSuppressed");
    bool suppressed = false;
    p([&] { suppressed = storedChoice(strInputMessageName) != 0; });
    return suppressed;
}

bool stdFCustMsgbx::ShowUnlessSuppressed(const QString &messageName, const QString &text)
{
    if (fIsCustMsgBxSuppressed(messageName))
        return false;
    stdFCustMsgbx *box = instance();
    box->setMessageName(messageName);
    box->lblMsg->setText(text);
    box->ShowModal();
    return true;
}

QString stdFCustMsgbx::MessageName() const
{
    Proc p(kModule, "Get MessageName");
    QString name;
    p([&] { name = m_messageName; });
    return name;
}

void stdFCustMsgbx::setMessageName(const QString &InputParameter)
{
    Proc p(kModule, "Let MessageName");
    p([&] { m_messageName = InputParameter; });
}

void stdFCustMsgbx::ShowModal()
{
    if (isVisible())
        return;
    platform::runModal(this);
}

void stdFCustMsgbx::Form_Load()
{
    Proc p(kModule, "Form_Load");
    p([&] { setWindowTitle(stdBGenlCommon::gsAppTitle); });
    p([&] {
        stdBGenlCommon::SetFormFont(this, QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                    QStringLiteral("Arial Narrow"), false);
    });
}

void stdFCustMsgbx::Form_Activate()
{
    Proc p(kModule, "Form_Activate");
    // 1. A box kept loaded still holds the last message's tick.
    p([&] {
        if (storedChoice(m_messageName) == 0)
            ckbxDisplay->setChecked(false);
    });
    // The message grows downwards at its fixed width.
    p([&] { lblMsg->resize(lblMsg->width(), std::max(1, lblMsg->heightForWidth(lblMsg->width()))); });
    // The check box shows its whole caption in whatever font the desktop has.
    p([&] { textfit::growToFit(ckbxDisplay); });
    // 2. Never narrower than the check box needs.
    p([&] {
        const int frameW = frameGeometry().width() - geometry().width();
        const int outer = twips::toPxX(twips::fromPxX(lblMsg->width()) + kBoxMargin);
        setFixedWidth(std::max({1, outer - frameW, ckbxDisplay->geometry().right() + 1 + ckbxDisplay->x()}));
    });
    p([&] { stdBGenlCommon::CenterForm(this); });
}

void stdFCustMsgbx::Form_Deactivate()
{
    Proc p(kModule, "Form_Deactivate");
    p([&] {
        stdBOptions::WriteSetting(m_messageName, kKey,
                                  ckbxDisplay->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    p([&] { hide(); });
}

void stdFCustMsgbx::Form_Unload(int &cancel)
{
    Proc p(kModule, "Form_Unload");
    // Put away by OK: the box stays loaded for its next use, and the choice
    // is stored as it goes. The close box unloads it and stores nothing.
    p([&] {
        if (!m_closingByOk)
            return;
        m_closingByOk = false;
        cancel = 1;
        Form_Deactivate();
    });
}

void stdFCustMsgbx::cmdOk_Click()
{
    Proc p(kModule, "cmdOk_Click");
    p([&] { m_closingByOk = true; });
    p([&] {
        int cancel = 0;
        Form_Unload(cancel);
        if (cancel == 0)
            unloadForm(1);
    });
}

bool stdFCustMsgbx::unloadForm(int)
{
    if (m_unloaded)
        return true;
    int cancel = 0;
    guarded(kModule, "Form_Unload", [&] { Form_Unload(cancel); })();
    if (cancel != 0)
        return false;
    m_unloaded = true;
    hide();
    deleteLater();
    return true;
}

void stdFCustMsgbx::reject() { close(); }

void stdFCustMsgbx::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        guarded(kModule, "Form_Activate", [this] { Form_Activate(); })();
}

void stdFCustMsgbx::closeEvent(QCloseEvent *e)
{
    e->ignore(); // unloading below puts the box away
    if (m_unloaded) {
        e->accept();
        return;
    }
    unloadForm(0);
}
