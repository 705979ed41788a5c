// The Edit menu's Copy, Paste and Delete on whichever text box of the window
// has the focus.
#pragma once

class Proc;

namespace editcommands {

// Copies the selection of the text box with the focus.
void copy();
// Pastes into the text box with the focus unless it is read-only; a picture
// alone on the clipboard is not pasted. False when nothing was pasted for
// that reason.
bool paste(Proc &p);
// Deletes the selection, or the character after the caret (a line break as
// a whole), in the text box with the focus unless it is read-only. False
// when the focus is in no text box.
bool deleteForward(Proc &p);

} // namespace editcommands
