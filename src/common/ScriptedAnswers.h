#pragma once
// Answers of boxes and dialogs taken from a file instead of a person: an environment variable
// names a text file with one answer a line. The file is read again at every use, so that a test
// may append answers while the program runs; each use takes the next line not yet taken (a
// new file starts again at its first line). Empty lines are skipped.
#include <QString>

namespace ffill {

class ScriptedAnswers {
public:
    // How the lines are read: as written (only a trailing carriage return dropped), or with
    // the white space around them removed (a line of white space then counts as empty).
    enum class Spaces { Keep, Trim };

    ScriptedAnswers(const char* environmentVariable, Spaces spaces);

    // Whether the environment names an answers file now.
    bool scripted() const;
    // Takes the next answer into `*answer`; false when there is no file or no answer left.
    bool next(QString* answer);

private:
    const char* variable_;
    Spaces spaces_;
    QString path_;  // the file the answers were taken from
    int used_ = 0;  // answers taken from it so far
};

// Whether a modal box or dialog can be shown to somebody: a widget application on a screen
// (not the offscreen or minimal platform).
bool canShowModalDialog();

} // namespace ffill
