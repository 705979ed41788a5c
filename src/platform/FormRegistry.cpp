/*
 * Keeps a process-wide list of every live FormBase: the constructor appends to it and the
 * destructor removes from it. Lookups by pointer or name, and the unload-all loop, therefore see
 * windows in creation order. RunUnload orders one window's close request and unload handler around
 * its two flags.
 */
#include "platform/FormRegistry.h"

#include "shell/RtError.h"

#include <QWidget>

namespace {
QList<FormBase *> &registry()
{
    static QList<FormBase *> list;
    return list;
}
} // namespace

FormBase::FormBase() { registry().append(this); }

FormBase::~FormBase() { registry().removeAll(this); }

namespace forms {

// Only pointers are compared; the const_cast exists only because QList::contains takes the
// non-const element type.
bool fIsLoaded(const FormBase *form) { return form != nullptr && registry().contains(const_cast<FormBase *>(form)); }

bool fIsLoaded(const QString &formName) { return find(formName) != nullptr; }

FormBase *find(const QString &formName)
{
    // When two windows share a name, the one created first wins.
    for (FormBase *f : registry())
        if (f->formName() == formName)
            return f;
    return nullptr;
}

QList<FormBase *> loaded() { return registry(); }

UnloadResult RunUnload(int mode, bool &unloading, bool &unloaded, const std::function<void(int &cancel)> &queryUnload,
                       const std::function<void(int &cancel)> &unload)
{
    if (unloaded || unloading)
        return UnloadResult::AlreadyUnloaded;
    int cancel = 0;
    // Mode 0 skips the close request.
    if (mode != 0) {
        queryUnload(cancel);
        if (cancel != 0)
            return UnloadResult::Cancelled;
    }
    // unloading is set only while the unload handler runs, so a nested unload of the same window
    // returns AlreadyUnloaded.
    unloading = true;
    unload(cancel);
    unloading = false;
    if (cancel != 0)
        return UnloadResult::Cancelled;
    unloaded = true;
    return UnloadResult::Unloaded;
}

bool UnloadAllForms()
{
    bool all = true;
    // The loop runs over a copy because unloading a window can remove windows from the registry
    // while it runs.
    const QList<FormBase *> forms = registry();
    for (FormBase *f : forms) {
        Proc p("stdBGenlCommon", "UnloadAllForms");
        p([&] {
            // A window that an earlier window's unload already removed is skipped.
            if (!registry().contains(f))
                return;
            if (f->unloadForm(1))
                registry().removeAll(f);
            else
                all = false;
        });
    }
    return all;
}

} // namespace forms
