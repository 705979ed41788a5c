// Showing a window modally. The running program waits in a local event loop
// until the window is put away; a test installs its own runner that answers
// the window at once, so no modal loop ever blocks it.
#pragma once

#include <functional>

class QWidget;

namespace platform {

using ModalRunner = std::function<void(QWidget *window)>;

// An empty runner brings back the program's own.
void setModalRunner(ModalRunner runner);

// Shows `window` application-modal and returns once it is hidden or gone.
void runModal(QWidget *window);

} // namespace platform
