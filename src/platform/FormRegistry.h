// The program's windows in the order they were created, so that "is it
// loaded" and "unload every window" can be answered as the program expects.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Mixed into every window class of the program.
class FormBase {
public:
    FormBase();
    virtual ~FormBase();
    FormBase(const FormBase &) = delete;
    FormBase &operator=(const FormBase &) = delete;

    virtual QWidget *formWidget() = 0;
    virtual QString formName() const = 0;
    // Unloads the window: its close-request and unload handlers run with the
    // given unload mode (0 close box, 1 by the program). False when cancelled.
    virtual bool unloadForm(int mode) = 0;
};

namespace forms {

bool fIsLoaded(const FormBase *form);
bool fIsLoaded(const QString &formName);
FormBase *find(const QString &formName);
QList<FormBase *> loaded();

enum class UnloadResult { Unloaded, AlreadyUnloaded, Cancelled };

// A window's unload: its close request (not for mode 0, where the close box
// has asked it already), then its unload handler; either may cancel. While
// it runs `unloading` is set, so an unload reaching the window again (from
// ExitApp) finds it already going.
UnloadResult RunUnload(int mode, bool &unloading, bool &unloaded, const std::function<void(int &cancel)> &queryUnload,
                       const std::function<void(int &cancel)> &unload);

// Unloads every loaded window in creation order; failures are reported and the
// loop goes on. False when a window refused to unload.
bool UnloadAllForms();

} // namespace forms
