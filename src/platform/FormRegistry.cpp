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

bool fIsLoaded(const FormBase *form) { return form != nullptr && registry().contains(const_cast<FormBase *>(form)); }

bool fIsLoaded(const QString &formName) { return find(formName) != nullptr; }

FormBase *find(const QString &formName)
{
    for (FormBase *f : registry())
        if (f->formName() == formName)
            return f;
    return nullptr;
}

QList<FormBase *> loaded() { return registry(); }

bool UnloadAllForms()
{
    bool all = true;
    const QList<FormBase *> forms = registry();
    for (FormBase *f : forms) {
        Proc p("stdBGenlCommon", "UnloadAllForms");
        p([&] {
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
