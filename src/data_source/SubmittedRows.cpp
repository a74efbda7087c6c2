#include "data_source/SubmittedRows.h"

#include <QDir>
#include <QFileInfo>

#include "common/LegacyText.h"
#include "common/SafeFile.h"

#include <unistd.h>

namespace ffill {

namespace {

// Workbooks that have not been used for a long time drop out of the file.
constexpr int kMaxWorkbooks = 50;

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

struct Line {
    SubmittedRow kept;
    QString path;
};

std::optional<Line> parseLine(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('\t'));
    if (fields.size() != 3 || fields[2].isEmpty())
        return std::nullopt;
    bool rowOk = false, columnOk = false;
    const Line line{{fields[0].toInt(&rowOk), fields[1].toInt(&columnOk)}, fields[2]};
    if (!rowOk || !columnOk || line.kept.row <= 0 || line.kept.lastUsedColumn < 0)
        return std::nullopt;
    return line;
}

QString lineText(const SubmittedRow& kept, const QString& path)
{
    return QStringLiteral("%1\t%2\t%3").arg(kept.row).arg(kept.lastUsedColumn).arg(path);
}

// The file's lines except the workbook's own (and lines that cannot be read).
QStringList otherLines(const QString& dataDir, const QString& path)
{
    QStringList others;
    for (const QString& text : readLegacyLines(submittedRowsPath(dataDir))) {
        const std::optional<Line> line = parseLine(text);
        if (line && line->path != path)
            others << text;
    }
    return others;
}

// The whole file replaced: the new one takes the old one's place only once it is complete and
// on the disk.
bool replaceFile(const QString& dataDir, const QStringList& lines)
{
    return writeFileSafely(submittedRowsPath(dataDir), encodeLegacyLines(lines));
}

} // namespace

QString submittedRowsPath(const QString& dataDir)
{
    return QDir(dataDir).filePath(kSubmittedRowsFile);
}

std::optional<SubmittedRow> readSubmittedRow(const QString& dataDir, const QString& workbookPath)
{
    const QString path = absolutePath(workbookPath);
    for (const QString& text : readLegacyLines(submittedRowsPath(dataDir))) {
        const std::optional<Line> line = parseLine(text);
        if (line && line->path == path)
            return line->kept;
    }
    return std::nullopt;
}

bool keepSubmittedRow(const QString& dataDir, const QString& workbookPath, const SubmittedRow& kept)
{
    const QString path = absolutePath(workbookPath);
    QStringList lines = otherLines(dataDir, path);
    lines.prepend(lineText(kept, path));
    return replaceFile(dataDir, lines.mid(0, kMaxWorkbooks));
}

bool forgetSubmittedRow(const QString& dataDir, const QString& workbookPath)
{
    if (!readSubmittedRow(dataDir, workbookPath))
        return true;
    return replaceFile(dataDir, otherLines(dataDir, absolutePath(workbookPath)));
}

std::optional<int> rowToGoOnFrom(int keptRow, int firstRecordRow, int lastUsedRow)
{
    if (keptRow < firstRecordRow || keptRow >= lastUsedRow)
        return std::nullopt;
    return keptRow + 1;
}

void takeOverSubmittedRows(const QString& oldDir, const QString& dataDir)
{
    const QFileInfo old(submittedRowsPath(oldDir));
    const QString path = submittedRowsPath(dataDir);
    if (old.absoluteFilePath() != QFileInfo(path).absoluteFilePath() && old.isFile() && !old.isSymLink()
        && old.ownerId() == ::geteuid() && !QFileInfo::exists(path))
        copyFileSafely(old.absoluteFilePath(), path);
}

} // namespace ffill
