// The layer's help viewer: one modeless top-level window that shows a help topic, its title in
// bold above its paragraphs and list items, with a Close button. It lives on whatever message
// loop runs (the program's or a dialog's) and closes on Close, Enter, Escape, Alt+F4 or
// closeHelpViewer. Links between topics, history and printing are not here.
#pragma once

#include "platform/types.h"
#include "platform/winhelp/help_file.h"

namespace winhelp {

// Shows the topic in the viewer, opening it centred on the screen, or reusing the one window
// and bringing it to the front; the viewer's handle, null when it cannot be made.
HWND showHelpTopic(const HelpTopic& topic);
// Closes the viewer when it is open.
void closeHelpViewer();
// The viewer window; null when none is open.
HWND helpViewer();
// Forgets the viewer, as at program start; the layer's reset has taken its window away.
void reset();

}  // namespace winhelp
