#pragma once
// The one file dialog of the program (open and save), non-native so that it behaves the same
// everywhere. The filter is given in the old "description|*.a;*.b|..." form.
//
// With FFILL_FILE_ANSWERS naming a file the dialog is not shown: each use takes the next line
// of that file as its answer, a path or the word "cancel" (the file is read again at every
// use, so a test may append answers while the program runs). No answer left, or no screen to
// show the dialog on, is a cancel. Each use is traced as {"kind":"filedialog"} with the title
// and the answer.
#include <QString>

class QWidget;

namespace ffill::FileDialog {

// Shows an open (or save) dialog titled `title` that starts at `fileName` and, when the user
// accepts, writes the chosen path into `fileName` and answers true. A cancel answers false and
// leaves `fileName` as it was.
bool showOpen(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName);
bool showSave(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName);

// "Excel文档|*.xls;*.xlsx" -> "Excel文档 (*.xls *.xlsx)"; several pairs give several lines.
// The pattern "*.*" becomes "*": every file, also names without a dot.
QString qtFilter(const QString& legacyFilter);

} // namespace ffill::FileDialog
