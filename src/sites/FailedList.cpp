#include "sites/FailedList.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "common/LegacyText.h"
#include "common/MessageService.h"

namespace ffill {

bool FailedRecordsList::appendLines(const QStringList& lines, bool replace)
{
    if (writeLegacyLines(path_, lines, !replace))
        return true;
    if (!unwritableTold_) {
        unwritableTold_ = true;
        Messages::show(kFailedListUnwritable + QDir::toNativeSeparators(path_), MsgIcon::Critical);
    }
    return false;
}

void FailedRecordsList::WriteFailedList(const QString& folder, const QString& fileName, const QString& header,
                                        const QString& recordText, const QString& reason, qint16& state)
{
    const QString recordLine = recordText + QLatin1Char('\t') + reason;
    switch (state) {
    case 0:
    case 1: {
        // A list that is open is appended to, whatever the state says: its lines are kept.
        const QString path = QDir(folder).filePath(fileName);
        if (FailLogged_ && path == path_) {
            appendLines({recordLine}, false);
            return;
        }
        FailLogged_ = true;
        path_ = path;
        unwritableTold_ = false;
        appendLines({header + QLatin1Char('\t') + kFailedListHeaderTail, recordLine}, true);
        return;
    }
    case 2: {
        const QString path = FailLogged_ ? path_ : QDir(folder).filePath(fileName);
        if (FailLogged_) {
            Messages::show(kFailedListAnnouncement, MsgIcon::Information);
            if (QFile::exists(path))
                Messages::openUrl(path);
        } else {
            QFile::remove(path);
        }
        FailLogged_ = false;
        path_.clear();
        unwritableTold_ = false;
        state = 0;
        return;
    }
    default:
        return;
    }
}

} // namespace ffill
