#pragma once
// What a submission whose result is a selection failure (a select left on its placeholder,
// site 7) leaves behind. A record is submitted at most three times in a row: the first two
// failures keep a retry reason whose first character is replaced by the retry count ("1",
// then "2"), which still contains "未选择" so that the auto-submit run fills and submits the
// record again; the third failure is recorded with the result check's reason unchanged.
#include <QString>

namespace ffill {

struct SelectionFailureStep {
    bool retry = false;  // true: submit the same record again; false: record `reason`
    QString reason;      // the retry reason to keep, or the status to record
};

// `previousReason`: the reason the submit command found when it started; `reason`: the
// result check's reason for this submission (it contains "选择").
SelectionFailureStep selectionFailureStep(const QString& previousReason, const QString& reason);

} // namespace ffill
