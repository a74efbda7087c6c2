#pragma once
// Why a record could not be filled or submitted, in the words of the messages that say so.
// A record is filled only into a form page that loaded, and counts as submitted only when its
// submit click found its element and an answer page followed that loaded. Plain logic without
// a window.
#include <QString>

#include "fill_engine/PageFill.h"
#include "page_host/PageBrowser.h"

namespace ffill {

// Why the form page cannot take a record: its latest load failed (a network error, an HTTP
// error status) or did not end within its limit. Empty when it loaded (or none ever began).
QString formPageFailure(const PageLoad& load);

// Why a submit click got no answer: no load began after the click, or the answer page failed
// or did not end within its limit. Empty when an answer page loaded.
QString answerFailure(const PageLoad& load, bool loadBegan);

// The causes of a click that was not made.
inline const QString kNoSubmitRow = QStringLiteral("填表脚本中没有提交按钮");
inline const QString kSubmitElementMissing = QStringLiteral("网页上找不到提交按钮");

// Why a record was not filled: a value of it that found no field, or no option or member.
QString unplacedValueCause(const UnplacedValue& value);

// The message of a run stopped on the record of worksheet row `row`.
QString runStoppedOnRecordMessage(int row, const QString& cause);
// The message of a fill by hand that did not fill the record of row `row`.
QString recordNotFilledMessage(int row, const QString& cause);
// The message of a submission by hand that did not submit the record of row `row`.
QString recordNotSubmittedMessage(int row, const QString& cause);

} // namespace ffill
