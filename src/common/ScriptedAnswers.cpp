#include "common/ScriptedAnswers.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

namespace ffill {

ScriptedAnswers::ScriptedAnswers(const char* environmentVariable, Spaces spaces)
    : variable_(environmentVariable), spaces_(spaces)
{
}

bool ScriptedAnswers::scripted() const
{
    return !qEnvironmentVariable(variable_).isEmpty();
}

bool ScriptedAnswers::next(QString* answer)
{
    const QString path = qEnvironmentVariable(variable_);
    if (path.isEmpty())
        return false;
    if (path_ != path) {
        path_ = path;
        used_ = 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList answers;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (spaces_ == Spaces::Trim)
            line = line.trimmed();
        else if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            answers << line;
    }
    if (used_ >= answers.size())
        return false;
    *answer = answers.at(used_++);
    return true;
}

bool canShowModalDialog()
{
    const QString platform = QGuiApplication::platformName();
    return qobject_cast<QApplication*>(QCoreApplication::instance())
        && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace ffill
