#include "main_window/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ffill {

namespace {

// The signal handler only writes the signal's number into a socket pair; the GUI thread reads it
// from there, since almost nothing may be done inside a signal handler.
int signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT};

std::function<void()>& terminateHandler()
{
    static std::function<void()> handler;
    return handler;
}

const void* handlerOwner = nullptr;

void onSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}

void readSignal()
{
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1)
        return;
    if (terminateHandler()) {
        terminateHandler()();
        return;
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

bool setUp()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { readSignal(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
    return true;
}

} // namespace

void watchTerminationSignals(const void* owner, std::function<void()> onTerminate)
{
    handlerOwner = owner;
    terminateHandler() = std::move(onTerminate);
    setUp();
}

void stopWatchingTerminationSignals(const void* owner)
{
    if (owner != handlerOwner)
        return;
    handlerOwner = nullptr;
    terminateHandler() = nullptr;
}

} // namespace ffill
