#include "data_source/ResultJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ffill {

namespace {

const QByteArray kHeader = "results journal 1\n";

// A cell text on one line: backslash, TAB, CR and LF written as escapes.
QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

QString unescaped(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return QString::fromUtf8(out);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

QString resultJournalPath(const QString& workbookPath)
{
    const QFileInfo info(workbookPath);
    return info.dir().filePath(QStringLiteral(".~results.") + info.fileName() + QLatin1Char('#'));
}

bool appendJournalEntry(const QString& workbookPath, const JournalEntry& entry, QString* error)
{
    const QString path = resultJournalPath(workbookPath);
    const QByteArray native = QFile::encodeName(path);
    const bool created = !QFileInfo::exists(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QByteArray line = created ? kHeader : QByteArray();
    line += QByteArray::number(entry.row) + '\t' + QByteArray::number(entry.column) + '\t' + escaped(entry.text) + '\n';
    const bool written = writeAll(fd, line) && ::fdatasync(fd) == 0;
    if (!written && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    if (written && created) {
        // The new file's name is on the disk too.
        const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return written;
}

QList<JournalEntry> readJournal(const QString& workbookPath)
{
    QList<JournalEntry> entries;
    QFile file(resultJournalPath(workbookPath));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray content = file.readAll();
    if (!content.startsWith(kHeader))
        return entries;
    const QList<QByteArray> lines = content.mid(kHeader.size()).split('\n');
    // The text after the last line end is a line that was cut off while it was written.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 3)
            continue;
        bool rowOk = false, columnOk = false;
        JournalEntry entry{fields[0].toInt(&rowOk), fields[1].toInt(&columnOk), unescaped(fields[2])};
        if (rowOk && columnOk && entry.row > 0 && entry.column > 0)
            entries << entry;
    }
    return entries;
}

bool removeJournal(const QString& workbookPath)
{
    const QString path = resultJournalPath(workbookPath);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace ffill
