// The input helper. The program provides it in the user's own folder as "Keyfeeder.exe", starts it
// for a fill that hands over a file (the setting "File") and ends it by that name afterwards.
// The file choosers of the pages are answered inside the program with the handed-over file,
// so the helper has nothing to type; it only stays up while it is wanted, and ends by itself
// once no instance of the program runs any more (the program's instance lock is free).
#include <QCoreApplication>
#include <QLockFile>
#include <QTimer>

#include "main_window/InstanceLock.h"

#include <signal.h>

namespace {
bool programRunning()
{
    QLockFile lock(ffill::instanceLockPath());
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    return kill(pid_t(pid), 0) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!programRunning())
        return 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [] {
        if (!programRunning())
            QCoreApplication::quit();
    });
    watch.start(2000);
    return app.exec();
}
