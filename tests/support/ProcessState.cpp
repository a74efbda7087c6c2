#include "support/ProcessState.h"

#include <QByteArray>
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

} // namespace ffill::test
