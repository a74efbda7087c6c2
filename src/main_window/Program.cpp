#include "main_window/Program.h"

#include <QApplication>
#include <QLockFile>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "main_window/InstanceLock.h"
#include "main_window/MainWindowHandlers.h"

namespace ffill {

int runProgram(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    // Single instance, decided before the browser engine and the window exist.
    QLockFile lock(instanceLockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        Messages::beep();
        return 0;
    }

    FFill window;
    if (!window.windowHandlers->Form_Load())
        return 1;
    return app.exec();
}

} // namespace ffill
