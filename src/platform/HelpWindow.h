// The program's help, shown in a window of its own: pages shipped inside the
// program, a contents page and one page per dialog that has a Help button.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace platform {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `page` (a file name among the help pages, "index.html" for the
    // contents) in the one help window, opening it when needed. While a modal
    // dialog is up the window belongs to it, so the dialog does not block it.
    static HelpWindow *showPage(const QString &page);
    // The help window when it is open, else null.
    static HelpWindow *current();
    // Closes the help window.
    static void closeHelp();

    // The page a help context number opens; the contents for an unknown one.
    static QString pageForContext(int context);

    QTextBrowser *browser() const { return m_browser; }
    // The page shown, as its file name.
    QString pageName() const;

private:
    HelpWindow();
    QTextBrowser *m_browser;
};

} // namespace platform
