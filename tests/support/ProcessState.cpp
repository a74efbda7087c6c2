#include "support/ProcessState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <csignal>

namespace ffill::test {

bool runsOn(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    quint64 pending = 0;
    bool ended = true;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> field = line.simplified().split(' ');
        if (field.size() < 2)
            continue;
        if (field[0] == "State:")
            ended = field[1] == "Z" || field[1] == "X";
        // The thread's own pending signals and those of the whole process.
        if (field[0] == "SigPnd:" || field[0] == "ShdPnd:")
            pending |= field[1].toULongLong(nullptr, 16);
    }
    const auto bit = [](int signal) { return quint64(1) << (signal - 1); };
    return !ended && !(pending & (bit(SIGKILL) | bit(SIGTERM) | bit(SIGINT)));
}

bool stopped(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const char state = text.mid(text.lastIndexOf(')') + 2, 1).at(0);
        if (state != 'T' && state != 't')
            return false;
    }
    return !threads.isEmpty();
}

} // namespace ffill::test
