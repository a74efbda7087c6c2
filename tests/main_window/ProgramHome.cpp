#include "ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace ffill::test {

ProgramHome::ProgramHome()
{
    const QString run = filePath(QStringLiteral("run"));
    QFile config(configPath());
    ready_ = dir_.isValid() && QDir(path()).mkpath(QStringLiteral("run"))
        && QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && config.open(QIODevice::WriteOnly) && QFile(answersPath()).open(QIODevice::WriteOnly);
    if (ready_) {
        const QString form = QUrl::fromLocalFile(QStringLiteral(FFILL_DEMO_DIR "/form.html")).toString();
        ready_ = config.write(QStringLiteral("[addresses]\npreset1=%1\n").arg(form).toUtf8()) > 0;
    }
}

QProcessEnvironment ProgramHome::environment(const QString& trace) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("FFILL_TRACE"), trace);
    env.insert(QStringLiteral("FFILL_ANSWERS"), answersPath());
    env.insert(QStringLiteral("FFILL_CONFIG"), configPath());
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // The program's folder counts as installed, so that by the program's own rule its data
    // folder lies in this home and not in the build tree, which every test program shares.
    env.insert(QStringLiteral("programfiles"), QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath());
    env.insert(QStringLiteral("programdata"), dataHome());
    return env;
}

QString ProgramHome::dataDir() const
{
    return dataHome() + QLatin1Char('/') + QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).fileName() + QLatin1Char('/');
}

QString ProgramHome::userDir() const
{
    return filePath(QStringLiteral(".local/share/")) + QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).fileName()
        + QLatin1Char('/');
}

} // namespace ffill::test
