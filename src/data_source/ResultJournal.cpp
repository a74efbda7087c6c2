#include "data_source/ResultJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/SafeFile.h"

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

// Makes the end of an existing journal fit for the next line: a file cut off inside its
// header starts again (it held no result), and a last line cut off while it was written (the
// program or the machine stopped) is dropped, so that the next line is not joined to it. A
// file that is no journal is moved aside, kept under a name that says so. `needsHeader` tells
// whether the next write must begin with the header.
bool mendJournalEnd(const QString& path, bool* needsHeader, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        *needsHeader = true;
        if (errno == ENOENT)
            return true;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    off_t keep = st.st_size;
    if (ok) {
        QByteArray head(qMin<qint64>(st.st_size, kHeader.size()), '\0');
        ok = ::pread(fd, head.data(), size_t(head.size()), 0) == head.size();
        if (ok && !kHeader.startsWith(head)) {
            ::close(fd);
            *needsHeader = true;
            if (!moveAsideUnreadable(path).isEmpty())
                return true;
            if (error)
                *error = QStringLiteral("cannot move %1 aside").arg(path);
            return false;
        }
        *needsHeader = ok && head.size() < kHeader.size();
        if (*needsHeader)
            keep = 0;
    }
    // The last line end: everything after it was cut off.
    if (ok && keep > 0) {
        constexpr off_t kBlock = 4096;
        off_t end = keep;
        bool found = false;
        while (ok && !found && end > off_t(kHeader.size()) - 1) {
            const off_t from = qMax<off_t>(off_t(kHeader.size()) - 1, end - kBlock);
            QByteArray block(qsizetype(end - from), '\0');
            ok = ::pread(fd, block.data(), size_t(block.size()), from) == block.size();
            const qsizetype at = block.lastIndexOf('\n');
            if (ok && at >= 0) {
                keep = from + at + 1;
                found = true;
            }
            end = from;
        }
    }
    if (ok && keep != st.st_size)
        ok = ::ftruncate(fd, keep) == 0 && ::fdatasync(fd) == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
    ::close(fd);
    return ok;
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
    bool needsHeader = false;
    if (!mendJournalEnd(path, &needsHeader, error))
        return false;
    QByteArray line = needsHeader ? kHeader : QByteArray();
    line += QByteArray::number(entry.row) + '\t' + QByteArray::number(entry.column) + '\t' + escaped(entry.text) + '\n';
    return appendFileSafely(path, line, error);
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
