#pragma once
// A shared window (see SharedWindow.h) whose office runs, with a folder for the workbooks the
// tests make and choose: the window of a suite that works with real workbooks (the office takes
// seconds to start). A suite makes it in SetUpTestSuite and deletes it in TearDownTestSuite.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/SharedWindow.h"
#include "support/WorkbookMaker.h"

namespace ffill::test {

class OfficeWindow : public SharedWindow {
public:
    explicit OfficeWindow(const QString& presetPath = {}, const Options& options = {});

    // Runs the window's start-up and starts its office; false when either failed (the office's
    // error in `*error`).
    bool startWithOffice(QString* error = nullptr);

    QTemporaryDir folder;
    QString pathOf(const QString& name) const;
    // Makes the workbook `name` in the folder and answers its path (a failure fails the test).
    QString make(const QString& name, const QList<CellInput>& cells, const WorkbookOptions& options = {});
    // The user chooses `answer` (a path or "cancel") in the file dialog of CmdXls.
    void choose(const QString& answer);

    // The message boxes as "icon|text".
    QStringList boxTexts() const;
    // Those of the named controls that are enabled.
    QStringList enabled(const QStringList& names) const;
};

} // namespace ffill::test
