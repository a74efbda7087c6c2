#include "main_window/Program.h"

#include <QApplication>
#include <QLockFile>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "main_window/InstanceLock.h"
#include "main_window/MainWindowHandlers.h"
#include "main_window/Shutdown.h"
#include "page_host/EngineSwitches.h"

namespace ffill {

int runProgram(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    setEmbeddedEngineSwitches();
    QApplication app(argc, argv);

    // Single instance, decided before the browser engine and the window exist.
    QLockFile lock(instanceLockPath());
    if (anotherInstanceHolds(lock)) {
        Messages::beep();
        return 0;
    }

    // Closing the window ends the process at once; the lock is given up first, so that the
    // next start and the input helper see at once that no instance runs.
    setProgramEnd([&lock] {
        lock.unlock();
        endProcessNow();
    });

    FFill window;
    if (!window.windowHandlers->Form_Load())
        return 1;
    return app.exec();
}

} // namespace ffill
