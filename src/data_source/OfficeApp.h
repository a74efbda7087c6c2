#pragma once
// The spreadsheet application of the system (`XlsApp`): an office process of its own, started
// invisible with a private user profile and driven over a pipe. Every call runs on the GUI
// thread and is synchronous; every failure is a `false` or empty result, never an exception.
// An office that crashed or was killed is noticed, and the next start() starts a new one.
#include "data_source/OfficeWorkbook.h"

#include <QString>
#include <memory>

namespace ffill {

struct OfficeSession;
class OfficeProcess;

class OfficeApp {
public:
    // The office's user profile is kept in the folder "office-profile" inside `dataDir` (the
    // user's own folder: a profile serves one account and one home).
    explicit OfficeApp(const QString& dataDir);
    ~OfficeApp(); // quits the office
    OfficeApp(const OfficeApp&) = delete;
    OfficeApp& operator=(const OfficeApp&) = delete;

    // Starts the office and connects to it, unless a live one is connected already.
    // Waits (with events flowing) at most `timeoutSeconds` for it to answer.
    bool start(int timeoutSeconds = 30);
    // Whether a live office is connected.
    bool isRunning();

    // Opens a workbook (.xls, .xlsx, .ods, ...) hidden, with `password` when it is not empty.
    // Starts the office first when none runs. Null on failure (lastError() says why).
    std::unique_ptr<OfficeWorkbook> openWorkbook(const QString& path, const QString& password = QString());

    // Ends the office: asks it to terminate, and kills it when it has not ended within a few
    // seconds. Open workbooks are dropped without saving.
    void quit();
    // Ends the office process at once (the stand-in for ending "Excel.exe"). Returns whether
    // one ran.
    bool kill();
    // Process id of the office's launcher (leader of its process group); 0 when none runs.
    qint64 processId() const;

    QString profileDir() const;
    // The profile folder as the URL the office writes into its document lock files.
    QString profileUrl() const;
    QString lastError() const;
    // The connection, for code that needs UNO itself (tests that build workbooks).
    std::shared_ptr<OfficeSession> session() const;

private:
    bool startOffice(int timeoutSeconds);
    void dropConnection();
    void removeOwnLockFiles();

    QString profileDir_;
    std::unique_ptr<OfficeProcess> process_;
    std::shared_ptr<OfficeSession> session_;
    QStringList openedPaths_;
    QString lastError_;
    bool starting_ = false;
};

} // namespace ffill
