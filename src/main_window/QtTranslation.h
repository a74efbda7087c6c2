#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs, the context menus
// of text boxes) in Chinese, as every caption and message of the window is, whatever the
// system's locale.

namespace ffill {

// Installs Qt's Chinese translation into the application, once; later calls do nothing.
// Where the translation is not installed the program goes on with Qt's English texts and says
// so in the log, never in a box. Returns whether the translation is in use.
bool installQtTranslation();

} // namespace ffill
