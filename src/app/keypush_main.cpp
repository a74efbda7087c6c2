// The key helper. The provincial volunteer site's submit provides it in the user's own folder as
// "Keypush.exe", starts it there with the single argument "keypush" just before it clicks the
// page's submit input, and ends it by that name about a second after the click. The click may
// raise a dialog of the page (an alert or a confirm), which the program shows as its modal
// message box and which holds the click until it is answered: while the helper runs, it presses
// Enter, the key of the default button, in every message box of the program. It touches no
// window of another process and types into no focused window; it ends by itself once the
// program no longer runs (the program's instance lock is free).
#include <QCoreApplication>
#include <QLockFile>
#include <QTimer>

#include "common/MessageService.h"
#include "common/Processes.h"
#include "main_window/InstanceLock.h"
#include "window_automation/MessageBoxAnswerer.h"
#include "window_automation/X11Connection.h"

namespace {

// How often the helper looks for boxes to answer.
constexpr int kLookMs = 50;

// The running program that holds the instance lock; 0 when none does.
pid_t runningProgram()
{
    QLockFile lock(ffill::instanceLockPath());
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0 || !ffill::processAlive(pid_t(pid)))
        return 0;
    return pid_t(pid);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) != QLatin1String("keypush"))
        return 2;
    const pid_t program = runningProgram();
    if (program <= 0 || !ffill::automationDisplay())
        return 0;

    ffill::MessageBoxAnswerer answerer(program, ffill::Messages::kTitle);
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &app, [&] {
        if (!ffill::processAlive(program)) {
            QCoreApplication::quit();
            return;
        }
        answerer.answerOpenBoxes();
    });
    look.start(kLookMs);
    answerer.answerOpenBoxes();
    return app.exec();
}
