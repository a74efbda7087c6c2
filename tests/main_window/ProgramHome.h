#pragma once
// A home folder for the program started as a process of its own: the runtime folder (private
// to the user, as the instance lock wants it), a companion configuration whose first preset is
// the bundled demo form, an empty answers file, and the environment that points the program at
// them.
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace ffill::test {

class ProgramHome {
public:
    ProgramHome();

    // Whether the folders and files could be made.
    bool ready() const { return ready_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString configPath() const { return filePath(QStringLiteral("ffill.ini")); }
    QString answersPath() const { return filePath(QStringLiteral("answers.txt")); }

    // The environment of a program run in this home that traces into `trace`. Message boxes
    // take their answers from answersPath(); the program counts as installed, with the data
    // home in this home.
    QProcessEnvironment environment(const QString& trace) const;
    QString dataHome() const { return filePath(QStringLiteral("programdata")); }
    // The program's data folder there (ends with "/").
    QString dataDir() const;
    // The user's own folder there (ends with "/"): in the XDG data home.
    QString userDir() const;

private:
    QTemporaryDir dir_;
    bool ready_ = false;
};

} // namespace ffill::test
