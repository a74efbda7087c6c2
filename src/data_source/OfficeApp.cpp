#include "data_source/OfficeApp.h"

#include "common/Waits.h"
#include "data_source/OfficeProcess.h"
#include "data_source/OfficeSession.h"
#include "data_source/WorkbookInUse.h"

#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <unistd.h>

namespace ffill {

using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

QString uniquePipeName()
{
    static int counter = 0;
    return QStringLiteral("ffill_office_%1_%2_%3")
        .arg(::getpid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

OfficeApp::OfficeApp(const QString& dataDir)
    : profileDir_(QDir(dataDir).filePath(QStringLiteral("office-profile")))
{
}

OfficeApp::~OfficeApp()
{
    quit();
}

QString OfficeApp::profileDir() const
{
    return profileDir_;
}

QString OfficeApp::profileUrl() const
{
    return QUrl::fromLocalFile(QDir(profileDir_).absolutePath()).toString(QUrl::FullyEncoded);
}

QString OfficeApp::lastError() const
{
    return lastError_;
}

std::shared_ptr<OfficeSession> OfficeApp::session() const
{
    return session_;
}

qint64 OfficeApp::processId() const
{
    return process_ ? process_->processId() : 0;
}

bool OfficeApp::isRunning()
{
    if (!session_ || !session_->alive())
        return false;
    if (!process_ || !process_->isRunning()) {
        session_->lost->store(true);
        return false;
    }
    return true;
}

void OfficeApp::dropConnection()
{
    if (session_)
        session_->disconnect();
    session_.reset();
    if (process_)
        process_->kill();
    process_.reset();
    removeOwnLockFiles();
}

bool OfficeApp::start(int timeoutSeconds)
{
    if (isRunning())
        return true;
    // The connection wait lets other handlers run; one of them may ask for the office again.
    if (starting_) {
        lastError_ = QStringLiteral("the office is being started");
        return false;
    }
    starting_ = true;
    const bool started = startOffice(timeoutSeconds);
    starting_ = false;
    return started;
}

bool OfficeApp::startOffice(int timeoutSeconds)
{
    dropConnection();
    lastError_.clear();
    const auto local = localUnoContext(&lastError_);
    if (!local.is())
        return false;
    // An office left running on this profile by an earlier run that did not end in order
    // would take the new one's work over; it is ended first.
    endOfficesOnProfile(profileUrl());
    const QString pipeName = uniquePipeName();
    process_ = std::make_unique<OfficeProcess>();
    if (!process_->start(profileDir_, pipeName, &lastError_)) {
        process_.reset();
        return false;
    }

    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<OfficeSession> session;
    for (;;) {
        try {
            session = connectOfficeSession(local, pipeName, process_->processId());
            break;
        } catch (const css::connection::NoConnectException&) {
            // Not listening yet.
        } catch (const css::uno::Exception& e) {
            lastError_ = toQString(e.Message);
        } catch (...) {
            lastError_ = QStringLiteral("unknown failure while connecting to the office");
        }
        if (!process_->isRunning()) {
            lastError_ = QStringLiteral("the office ended while starting");
            break;
        }
        if (shutdownRequested()) {
            lastError_ = QStringLiteral("the program is closing");
            break;
        }
        if (clock.elapsed() > timeoutSeconds * 1000LL) {
            lastError_ = QStringLiteral("the office did not answer within %1 seconds").arg(timeoutSeconds);
            break;
        }
        WaitSeconds(0.1);
    }
    // Only the office started here counts: one that answered on the pipe while the started
    // one has already ended is not this program's.
    if (session && !process_->isRunning()) {
        session->disconnect();
        session.reset();
        lastError_ = QStringLiteral("the office ended while starting");
    }
    if (!session) {
        process_->kill();
        process_.reset();
        return false;
    }
    session_ = session;
    return true;
}

std::unique_ptr<OfficeWorkbook> OfficeApp::openWorkbook(const QString& path, const QString& password)
{
    if (!start())
        return nullptr;
    lastError_.clear();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A lock file of this profile that the running office did not write was left by an office
    // of this program that was killed: the workbook is not in use, and the lock would make the
    // office open it read-only.
    const QString lockPath = officeLockFilePath(absolute);
    if (!openedPaths_.contains(absolute) && lockFileNamesProfile(lockPath, profileUrl()))
        QFile::remove(lockPath);
    auto workbook = OfficeWorkbook::load(session_, absolute, password, &lastError_);
    if (workbook && !openedPaths_.contains(absolute))
        openedPaths_ << absolute;
    return workbook;
}

void OfficeApp::quit()
{
    if (session_ && session_->alive() && process_) {
        // Documents still open are dropped unsaved first, so that no question holds the end up.
        guardedCall(*session_, nullptr, [&] {
            Reference<css::container::XEnumeration> components =
                session_->desktop->getComponents()->createEnumeration();
            while (components->hasMoreElements()) {
                Reference<css::util::XModifiable> modifiable(components->nextElement(), UNO_QUERY);
                if (modifiable.is())
                    modifiable->setModified(false);
                Reference<css::util::XCloseable> closeable(modifiable, UNO_QUERY);
                try {
                    if (closeable.is())
                        closeable->close(true);
                } catch (const css::util::CloseVetoException&) {
                }
            }
        });
        guardedCall(*session_, nullptr, [&] { session_->desktop->terminate(); });
        // The office closes the pipe while it ends: that is no failure here.
        if (!process_->waitForExit(5000))
            process_->kill();
    }
    dropConnection();
}

bool OfficeApp::kill()
{
    const bool ended = process_ && process_->kill();
    dropConnection();
    return ended;
}

void OfficeApp::removeOwnLockFiles()
{
    // An office that was killed leaves its lock files beside the workbooks it held open. Those
    // that name this office's profile are removed, so that the workbooks do not look in use.
    for (const QString& path : std::as_const(openedPaths_)) {
        const QString lockPath = officeLockFilePath(path);
        if (lockFileNamesProfile(lockPath, profileUrl()))
            QFile::remove(lockPath);
    }
    openedPaths_.clear();
}

} // namespace ffill
