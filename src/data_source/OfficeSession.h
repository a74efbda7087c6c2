#pragma once
// The UNO side of the office bridge, shared by the application and its workbooks: the local UNO
// runtime, the connection to one office process, and the guard that turns every UNO exception
// into a failed call. Only the bridge's own sources (and tests that build workbooks) include
// this header; the rest of the system uses OfficeApp and OfficeWorkbook.
#include <QString>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <atomic>
#include <memory>
#include <vector>

namespace ffill {

namespace css = ::com::sun::star;
using ::rtl::OUString;

QString toQString(const OUString& text);
OUString toOUString(const QString& text);

// One named argument of a load or store call ("Hidden", "FilterName", "Password", ...).
css::beans::PropertyValue unoProperty(const char* name, const css::uno::Any& value);
// The argument list of a load or store call.
css::uno::Sequence<css::beans::PropertyValue> unoArguments(const std::vector<css::beans::PropertyValue>& args);
// The office's address of a local file (an encoded file URL).
OUString officeFileUrl(const QString& path);

// The local UNO runtime of this program, bootstrapped once from the office's program folder.
// Returns an empty reference (and the reason) when it cannot be set up.
css::uno::Reference<css::uno::XComponentContext> localUnoContext(QString* error = nullptr);

// One connection to one office process.
struct OfficeSession {
    css::uno::Reference<css::uno::XComponentContext> remoteContext;
    css::uno::Reference<css::frame::XDesktop2> desktop;
    css::uno::Reference<css::lang::XComponent> bridge;
    // Set when the connection is gone: the bridge reported its end, or a call met a disposed
    // object. Written from the bridge's own thread, hence atomic.
    std::shared_ptr<std::atomic<bool>> lost = std::make_shared<std::atomic<bool>>(false);
    // Process group of the office at the other end (0: unknown). An office that does not answer
    // a call within officeCallLimitMs() is taken as hung and this group is ended, so that the
    // call returns (with a failure) instead of blocking the program for ever.
    std::atomic<qint64> processGroup{0};

    bool alive() const { return desktop.is() && !lost->load(); }
    // Ends the connection from this side (the office itself is not told).
    void disconnect();
};

// Connects to the office that listens on the pipe `pipeName`, whose process group is
// `processGroup`. Throws css::connection::NoConnectException while it does not listen yet,
// other UNO exceptions when the connection cannot be set up. Setting the connection up is under
// the call limit of every other office call: an office that takes the pipe but does not answer
// is ended.
std::shared_ptr<OfficeSession> connectOfficeSession(
    const css::uno::Reference<css::uno::XComponentContext>& local, const QString& pipeName, qint64 processGroup);

// The longest one office call may take (60 s by default); tests shorten it.
int officeCallLimitMs();
void setOfficeCallLimitMs(int milliseconds);

// While it lives, the office of `session` is ended when the call it guards does not return
// within officeCallLimitMs() (the session is then marked lost). Nested watches share the
// outermost one's limit.
class OfficeCallWatch {
public:
    explicit OfficeCallWatch(OfficeSession& session);
    ~OfficeCallWatch();
    OfficeCallWatch(const OfficeCallWatch&) = delete;
    OfficeCallWatch& operator=(const OfficeCallWatch&) = delete;

private:
    bool armed_ = false;
};

// Runs `call`, turning every exception into `false` with its text in `*error`. A disposed
// object or a broken connection marks the session lost, so that the next use starts afresh.
template <class Call>
bool guardedCall(OfficeSession& session, QString* error, Call&& call)
{
    if (!session.alive()) {
        if (error)
            *error = QStringLiteral("the office connection is gone");
        return false;
    }
    try {
        OfficeCallWatch watch(session);
        call();
        return true;
    } catch (const css::lang::DisposedException& e) {
        session.lost->store(true);
        if (error)
            *error = QStringLiteral("the office connection is gone: ") + toQString(e.Message);
    } catch (const css::uno::Exception& e) {
        if (error)
            *error = toQString(e.Message);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        if (error)
            *error = QStringLiteral("unknown failure in an office call");
    }
    return false;
}

} // namespace ffill
