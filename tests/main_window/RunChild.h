#pragma once
// The program started as a process of its own for a whole auto-submit run: this test program
// started again with the filter "RunChild.*" (RunChild.cpp) makes the window, opens the form,
// confirms the script, chooses the workbook and starts the run by clicks, answering the
// question whether to go on, and writes each submitted record's result into the workbook as a
// site writes its statuses. What it saw it prints as "CHILD:" lines, read back here.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace ffill::test {

// What a run posts, one "name|phone|city" per record of the run's workbook.
extern const QStringList kRunPosts;
// The result a run writes for record `record` (1: the first).
QString runStatusOf(int record);

// Makes the run's workbook at `path` with an office whose profile lies in `officeFolder`.
bool makeRunWorkbook(const QString& path, const QString& officeFolder, QString* error);

struct RunChildPlace {
    QString form;      // the form's address
    QString program;   // the program folder (the data folder: the program lies outside the prefixes)
    QString workbook;
    QString answer;    // to the question whether to go on ("yes", "no"; empty: none comes)
    QString dataHome;  // the XDG data home: which user's own folder the start has
};

// Starts the child in `child`.
bool startRunChild(QProcess& child, const RunChildPlace& place);

// What a child that has ended told: its output, the office profile and user's own folder it
// had, and its message boxes ("icon|text"; from its trace, which is removed, when it was ended
// by a signal before it could print them).
struct RunChildReport {
    QString output;
    QString profileUrl;
    QString userDir;
    QStringList boxes;
};
RunChildReport readRunChild(QProcess& child);

// The processes whose command line names the office profile `profileUrl`.
QList<qint64> officesOnProfile(const QString& profileUrl);

} // namespace ffill::test
