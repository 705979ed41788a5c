/*
 * Runs the program's single help window: a top-level widget with a text browser and Contents, Back
 * and Close buttons, tracked by a guarded global pointer. showPage resolves a page to a local file
 * or resource URL and creates the window on first use. It then moves the window under any visible
 * modal dialog and centres it only when it is new. closeHelp hides and deletes the window, and the
 * window also deletes itself when it is closed, which clears the pointer.
 */
#include "platform/HelpWindow.h"

#include "shell/RtError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {
// A QPointer, so it becomes null once WA_DeleteOnClose deletes the window and the next showPage
// builds a fresh one.
QPointer<HelpWindow> gHelp;

// The folder of the help pages: installed beside the program's share folder,
// or copied beside the program in the build tree; the copy built into the
// program when neither is there.
QString helpFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    // The installed folder is tried before the one beside the executable, and a folder counts only
    // when it holds index.html.
    for (const QString &folder : {dir + QStringLiteral("/../share/dayvane/help/"), dir + QStringLiteral("/help/")})
        if (QFileInfo::exists(folder + QStringLiteral("index.html")))
            return QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    // This is a resource path; pageUrl turns it into a qrc URL.
    return QStringLiteral(":/help/");
}

QUrl pageUrl(const QString &page)
{
    const QString folder = helpFolder();
    // For example, ":/help/" with "options.html" becomes "qrc:/help/options.html".
    return folder.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + folder + page)
                                               : QUrl::fromLocalFile(folder + page);
}

// The window a new help page belongs to: the modal dialog that is up, if any.
QWidget *modalOwner()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget that exists but is hidden does not count as an owner.
    if (modal != nullptr && modal->isVisible())
        return modal;
    return nullptr;
}
} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Dayvane Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help text"));
    // Links open inside the browser; none is passed to the desktop.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    layout->addWidget(m_browser);
    auto *row = new QHBoxLayout;
    auto *contents = new QPushButton(QStringLiteral("&Contents"), this);
    contents->setObjectName(QStringLiteral("cmdHelpContents"));
    auto *back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("cmdHelpBack"));
    auto *close = new QPushButton(QStringLiteral("C&lose"), this);
    close->setObjectName(QStringLiteral("cmdHelpClose"));
    row->addWidget(contents);
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(pageUrl(QStringLiteral("index.html"))); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // Back is enabled only while the browser has history to go back to.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 620);
}

HelpWindow *HelpWindow::current() { return gHelp.data(); }

QString HelpWindow::pageForContext(int context)
{
    switch (context) {
    // Only context 6 has a page of its own; every other number opens the contents.
    case 6: return QStringLiteral("options.html");
    default: return QStringLiteral("index.html");
    }
}

// Only the file name of the source is returned, so ".../help/options.html" gives "options.html".
QString HelpWindow::pageName() const { return QFileInfo(m_browser->source().path()).fileName(); }

HelpWindow *HelpWindow::showPage(const QString &page)
{
    const QUrl url = pageUrl(page);
    // The existence test works for both kinds of folder, because QFileInfo also understands ":/"
    // resource paths. A missing page goes to RaiseError with 53 before the window is created or
    // moved.
    if (!QFileInfo::exists(helpFolder() + page))
        RaiseError(53, QStringLiteral("The help page %1 is missing").arg(page));
    QWidget *owner = modalOwner();
    // placed records whether the window already existed: an existing window keeps its place, and a
    // new one is centred below.
    bool placed = true;
    if (gHelp.isNull()) {
        gHelp = new HelpWindow();
        placed = false;
    }
    HelpWindow *w = gHelp.data();
    // Reparenting can hide the window and change its geometry, so an existing window's geometry is
    // saved and put back. The show below makes it visible again.
    if (w->parentWidget() != owner) {
        const QRect where = w->geometry();
        w->setParent(owner, Qt::Window);
        if (placed)
            w->setGeometry(where);
    }
    w->m_browser->setSource(url);
    if (!placed) {
        // The window is centred on its owner's screen, or on the primary screen when there is no
        // owner.
        if (QScreen *screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        }
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void HelpWindow::closeHelp()
{
    if (HelpWindow *w = gHelp.data()) {
        // The window is hidden before it is deleted.
        w->hide();
        delete w;
    }
}

} // namespace platform
