#include "main_window/Program.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "common/MessageService.h"
#include "main_window/FFill.h"
#include "main_window/MainWindowHandlers.h"

#include <unistd.h>

namespace ffill {

namespace {
// The per-user lock that keeps a second instance out.
QString instanceLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::temp().filePath(QStringLiteral("ffill-%1").arg(getuid()));
        QDir().mkpath(folder);
    }
    return QDir(folder).filePath(QStringLiteral("ffill.lock"));
}
} // namespace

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
