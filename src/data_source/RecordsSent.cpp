#include "data_source/RecordsSent.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "common/MessageService.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SubmittedRows.h"
#include "main_window/ControlTag.h"
#include "main_window/FFill.h"

namespace ffill {

namespace {

QString workbookKey(const FFill& w)
{
    const QString path = w.XlsBook->path();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

int firstRecordRow(const FFill& w)
{
    const int firstUsedRow = w.LastUsedRow - w.UsedRowCount + 1;
    return firstUsedRow + (w.ChNoTitle->isChecked() ? 0 : 1);
}

// The row each workbook's file line holds as this program wrote or read it last (0: none), so
// that a submission that leaves the row as it was writes nothing.
QHash<QString, int>& rowsOnDisk()
{
    static QHash<QString, int> rows;
    return rows;
}

void sayNotKeptOnce(const QString& dataDir)
{
    static bool said = false;
    if (said)
        return;
    said = true;
    Messages::show(recordsSentNotKeptMessage(submittedRowsPath(dataDir)), MsgIcon::Exclamation);
}

} // namespace

QString goOnQuestion(int keptRow, int goOnRow)
{
    return QStringLiteral("该Excel数据源上次已提交到第%1行的记录，未录入完毕。\r\n"
                          "是——从第%2行的记录继续录入\r\n"
                          "否——从第一条记录重新开始")
        .arg(keptRow)
        .arg(goOnRow);
}

QString recordsSentNotKeptMessage(const QString& path)
{
    return QStringLiteral("无法记录已提交到哪一条记录，程序意外结束后将不能从中断处继续：\r\n%1\r\n"
                          "请检查该文件及其所在的文件夹是否可以写入。")
        .arg(QDir::toNativeSeparators(path));
}

void offerToGoOnFromRecordsSent(FFill& w)
{
    if (!w.XlsBook || w.UserDir.isEmpty())
        return;
    const QString key = workbookKey(w);
    const std::optional<SubmittedRow> kept = readSubmittedRow(w.UserDir, key);
    if (!kept) {
        rowsOnDisk().insert(key, 0);
        return;
    }
    const std::optional<int> goOn = rowToGoOnFrom(kept->row, firstRecordRow(w), w.LastUsedRow);
    if (goOn) {
        const MsgAnswer answer = Messages::show(goOnQuestion(kept->row, *goOn), MsgIcon::Question,
                                                MsgButtons::YesNo, Messages::kTitle, int(MsgAnswer::Yes));
        if (answer == MsgAnswer::Yes) {
            w.CurRecordRow = *goOn;
            w.NextRecordRow = *goOn;
            if (kept->lastUsedColumn > 0)
                w.LastUsedColumn = kept->lastUsedColumn;
            rowsOnDisk().insert(key, kept->row);
            return;
        }
    }
    if (!forgetSubmittedRow(w.UserDir, key)) {
        sayNotKeptOnce(w.UserDir);
        rowsOnDisk().remove(key);
        return;
    }
    rowsOnDisk().insert(key, 0);
}

void keepRecordsSentBefore(FFill& w, int row)
{
    if (!w.XlsBook || w.UserDir.isEmpty() || !tag(w.ChMul).isEmpty())
        return;
    const QString key = workbookKey(w);
    const int keptRow = rowToGoOnFrom(row - 1, firstRecordRow(w), w.LastUsedRow) ? row - 1 : 0;
    const auto known = rowsOnDisk().constFind(key);
    if (known != rowsOnDisk().cend() && *known == keptRow)
        return;
    const bool kept = keptRow > 0 ? keepSubmittedRow(w.UserDir, key, {keptRow, w.LastUsedColumn})
                                  : forgetSubmittedRow(w.UserDir, key);
    if (!kept) {
        rowsOnDisk().remove(key);
        sayNotKeptOnce(w.UserDir);
        return;
    }
    rowsOnDisk().insert(key, keptRow);
}

} // namespace ffill
