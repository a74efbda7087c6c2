#pragma once
// A shared window (see SharedWindow.h) whose office runs, with a folder for the workbooks the
// tests make and choose: the window of a suite that works with real workbooks (the office takes
// seconds to start). OfficeWindowSuite is the base of such a suite.
#include <gtest/gtest.h>

#include <initializer_list>

#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QSignalBlocker>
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
    // The same without the one-time tip ("友情提示...") that the first try-fill shows.
    QStringList boxTextsButTip() const;
    // The requests that submissions took as their records' sends, as the trace names them.
    QStringList tracedSends() const;
    // Those of the named controls that are enabled.
    QStringList enabled(const QStringList& names) const;
};

// The base of a test suite whose tests share one OfficeWindow: the suite's SetUpTestSuite hands
// it to useWindow (and starts it), TearDownTestSuite removes it (its office quits with it) after
// the suite's last test. The suites of a program run one after another, so they take turns
// with these members.
class OfficeWindowSuite : public ::testing::Test {
protected:
    static void useWindow(OfficeWindow* made)
    {
        window = made;
        ui = made->ui;
        server = made->server;
    }
    static void TearDownTestSuite()
    {
        delete window;
        window = nullptr;
        ui = nullptr;
        server = nullptr;
    }

    static FFill& win() { return ui->window(); }
    static QString pathOf(const QString& name) { return window->pathOf(name); }
    static QString make(const QString& name, const QList<CellInput>& cells, const WorkbookOptions& options = {})
    {
        return window->make(name, cells, options);
    }
    static void choose(const QString& answer) { window->choose(answer); }
    // The user's choice of the workbook at `path`, which the source label then shows.
    static void chooseWorkbook(const QString& path)
    {
        window->choose(path);
        ASSERT_EQ(win().LXls->text(), path);
    }
    // Ticks or unticks a box without running its handler.
    static void setBox(QCheckBox* box, bool checked)
    {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    static QStringList boxTexts() { return window->boxTexts(); }
    static QStringList boxTextsButTip() { return window->boxTextsButTip(); }
    static QStringList tracedSends() { return window->tracedSends(); }
    static QStringList enabled(const QStringList& names) { return window->enabled(names); }
    // A test begins on an idle window: whatever the test before did, a run that ended left the
    // window idle. The `boxes` are unticked as the user unticks them, and the server's requests
    // and the trace are cleared.
    static void beginOnIdleWindow(std::initializer_list<const char*> boxes)
    {
        const FFill& w = win();
        ASSERT_FALSE(w.FillRunning || w.TryRunning || w.AutoRunActive) << "a run left the window busy";
        for (const char* box : boxes)
            ui->setChecked(box, false);
        server->clearRequests();
        ui->clearTrace();
    }

    static inline OfficeWindow* window = nullptr;
    static inline UiDriver* ui = nullptr;
    static inline LoopbackServer* server = nullptr;
};

} // namespace ffill::test
