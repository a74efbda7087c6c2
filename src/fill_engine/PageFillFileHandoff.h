#pragma once
// The file hand-over for file fields: a file field cannot be given its path through the page,
// so the path is stored in the setting "File", the input helper "Keyfeeder.exe" is started from
// the user's own folder, and the field is clicked as the user would; the file chooser that the
// click opens is answered with the file the setting holds at that moment.
//
// Values of the setting "File": "" no upload pending; a path: the file for the next chooser;
// "E": an upload of an auto-submit run was made and the helper of the run stays up.
#include <QString>

namespace ffill {

class PageBrowser;

namespace FileHandoff {

inline const QString kSettingKey = QStringLiteral("File");
inline const QString kAutoRunUploadDone = QStringLiteral("E");

QString read();
// Writes the setting (synced at once: the helper reads it).
void write(const QString& value);

// Starts the user's own folder's input helper, hidden, with no arguments and that folder as its
// working folder. Answers whether it started.
bool startInputHelper(const QString& dataDir);
// Ends the first input helper running from the user's own folder.
void endInputHelper(const QString& dataDir);

// Makes the browser answer the file choosers of its trusted clicks with `path` (empty: as
// cancelled, the field keeps its file) until stopAnsweringChoosers; in between choosers show
// the user the file dialog again.
void answerChoosersWith(PageBrowser* browser, const QString& path);
void stopAnsweringChoosers(PageBrowser* browser);

} // namespace FileHandoff
} // namespace ffill
