#include "data_source/OfficeSession.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#ifndef FFILL_OFFICE_PROGRAM_DIR
#define FFILL_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

namespace ffill {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

QString toQString(const OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

OUString toOUString(const QString& text)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}

css::beans::PropertyValue unoProperty(const char* name, const css::uno::Any& value)
{
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

css::uno::Sequence<css::beans::PropertyValue> unoArguments(const std::vector<css::beans::PropertyValue>& args)
{
    return css::uno::Sequence<css::beans::PropertyValue>(args.data(), static_cast<sal_Int32>(args.size()));
}

OUString officeFileUrl(const QString& path)
{
    return toOUString(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

Reference<css::uno::XComponentContext> localUnoContext(QString* error)
{
    static std::mutex mutex;
    static Reference<css::uno::XComponentContext> context;
    static QString failure;
    std::lock_guard<std::mutex> lock(mutex);
    if (!context.is() && failure.isEmpty()) {
        try {
            // The office's fundamental bootstrap file names the type and service libraries of
            // its runtime, which the connection and the remote bridge need on this side too.
            rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                                OUString("vnd.sun.star.pathname:" FFILL_OFFICE_PROGRAM_DIR "/fundamentalrc"));
            context = cppu::defaultBootstrap_InitialComponentContext();
        } catch (const css::uno::Exception& e) {
            failure = QStringLiteral("cannot set up the UNO runtime: ") + toQString(e.Message);
        } catch (...) {
            failure = QStringLiteral("cannot set up the UNO runtime");
        }
    }
    if (!context.is() && error)
        *error = failure;
    return context;
}

namespace {

// Notes the end of the bridge (the office closed the pipe, ended or was killed).
class BridgeEndListener : public cppu::WeakImplHelper1<css::lang::XEventListener> {
public:
    explicit BridgeEndListener(std::shared_ptr<std::atomic<bool>> lost) : lost_(std::move(lost)) {}
    void SAL_CALL disposing(const css::lang::EventObject&) override { lost_->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> lost_;
};

} // namespace

namespace {

std::atomic<int> callLimitMs{60000};

// One thread that ends an office whose call has run past its limit. A blocked UNO call returns
// (with a DisposedException) once the office at the other end of the pipe has gone.
class CallWatchdog {
public:
    static CallWatchdog& instance()
    {
        // Never destroyed: its thread may still wait when the program ends.
        static CallWatchdog* watchdog = new CallWatchdog;
        return *watchdog;
    }

    void arm(qint64 group, std::shared_ptr<std::atomic<bool>> lost, int limitMs)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = true;
        group_ = group;
        lost_ = std::move(lost);
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        changed_.notify_all();
    }

    void disarm()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
        lost_.reset();
        changed_.notify_all();
    }

private:
    CallWatchdog() { std::thread([this] { run(); }).detach(); }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!armed_) {
                changed_.wait(lock);
                continue;
            }
            if (std::chrono::steady_clock::now() < deadline_) {
                changed_.wait_until(lock, deadline_);
                continue;
            }
            // The call is overdue: the office is hung.
            if (lost_)
                lost_->store(true);
            if (group_ > 0)
                ::killpg(static_cast<pid_t>(group_), SIGKILL);
            armed_ = false;
            lost_.reset();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    qint64 group_ = 0;
    std::shared_ptr<std::atomic<bool>> lost_;
    std::chrono::steady_clock::time_point deadline_;
};

// Office calls run on the GUI thread only; a call made inside another keeps the outer limit.
int watchDepth = 0;

} // namespace

int officeCallLimitMs()
{
    return callLimitMs.load();
}

void setOfficeCallLimitMs(int milliseconds)
{
    callLimitMs.store(milliseconds);
}

OfficeCallWatch::OfficeCallWatch(OfficeSession& session)
{
    if (watchDepth++ > 0)
        return;
    armed_ = true;
    CallWatchdog::instance().arm(session.processGroup.load(), session.lost, officeCallLimitMs());
}

OfficeCallWatch::~OfficeCallWatch()
{
    --watchDepth;
    if (armed_)
        CallWatchdog::instance().disarm();
}

void OfficeSession::disconnect()
{
    lost->store(true);
    try {
        if (bridge.is())
            bridge->dispose();
    } catch (...) {
    }
    desktop.clear();
    remoteContext.clear();
    bridge.clear();
}

std::shared_ptr<OfficeSession> connectOfficeSession(const Reference<css::uno::XComponentContext>& local,
                                                    const QString& pipeName, qint64 processGroup)
{
    auto session = std::make_shared<OfficeSession>();
    session->processGroup.store(processGroup);
    OfficeCallWatch watch(*session);
    Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
    Reference<css::connection::XConnection> connection =
        connector->connect(toOUString(QStringLiteral("pipe,name=") + pipeName));
    Reference<css::bridge::XBridgeFactory2> factory = css::bridge::BridgeFactory::create(local);
    Reference<css::bridge::XBridge> bridge = factory->createBridge(OUString(), OUString("urp"), connection, nullptr);
    session->bridge.set(bridge, UNO_QUERY_THROW);
    session->bridge->addEventListener(new BridgeEndListener(session->lost));
    session->remoteContext.set(bridge->getInstance(OUString("StarOffice.ComponentContext")), UNO_QUERY_THROW);
    session->desktop = css::frame::Desktop::create(session->remoteContext);
    return session;
}

} // namespace ffill
