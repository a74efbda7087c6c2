#pragma once
// The failed-records list: a text file (legacy code page, CR LF after every line) that holds
// one line per record that failed its checks or its submission, so that the user can mend
// those records and submit them again. Line 1 is the header: the data sheet's title cells
// (each followed by TAB), a TAB and "失败/错误原因之一"; every further line is the record's
// row text, a TAB and the reason.
//
// The caller keeps the list's state (FailLogState) and passes it to every write: 0 opens a new
// list (an older file of that name is replaced) with its header and the record, 1 appends the
// record, 2 closes the list - announcing it and opening it for the user when it holds records,
// deleting the file when it holds none - and sets the state back to 0.
//
// Every line reaches the disk when it is written, so an abrupt end loses nothing. A list that
// is open keeps its lines: a state-0 write while it is open (the caller's state was reset
// without a close) only appends the record. A list that cannot be written is reported once,
// naming its path, until it is closed.
#include <QString>

namespace ffill {

inline const QString kFailedListFileName = QStringLiteral("失败的志愿者记录名单.txt");
inline const QString kFailedListHeaderTail = QStringLiteral("失败/错误原因之一");
inline const QString kFailedListAnnouncement =
    QStringLiteral("存在校验/提交失败的数据源记录项，请查看失败记录文档！修正后再行提交！");
inline const QString kFailedListUnwritable = QStringLiteral("失败记录文档无法写入：");

class FailedRecordsList {
public:
    // `header`: the title cells, each followed by TAB (FailHeader); read on state 0 only.
    void WriteFailedList(const QString& folder, const QString& fileName, const QString& header,
                         const QString& recordText, const QString& reason, qint16& state);

    // A list was opened since it was last closed.
    bool FailLogged() const { return FailLogged_; }

private:
    bool appendLines(const QStringList& lines, bool replace);

    bool FailLogged_ = false;
    QString path_;
    bool unwritableTold_ = false;
};

} // namespace ffill
