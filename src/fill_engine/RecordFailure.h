#pragma once
// Why a record could not be filled or submitted, in the words of the messages that say so.
// A record is filled only into a form page that loaded. Its submit click has sent it once a
// load of the page or a request that carries the record followed the click; only a click that
// sent nothing leaves it unsubmitted. Plain logic without a window.
#include <QString>

#include "fill_engine/PageFill.h"
#include "page_host/PageBrowser.h"

namespace ffill {

// Why the form page cannot take a record: its latest load failed (a network error, an HTTP
// error status) or did not end within its limit. Empty when it loaded (or none ever began).
QString formPageFailure(const PageLoad& load);

// What was wrong with the answer page that a submit click loaded: it failed or did not end
// within its limit. Empty when it loaded.
QString answerFailure(const PageLoad& load);

// What was wrong with an answer the page showed in place: one of its requests was answered
// with an HTTP error status, its connection failed, or no answer came within the limit.
QString inPlaceErrorStatus(int status);
QString inPlaceConnectionFailure(const QString& error);
inline const QString kInPlaceAnswerMissing = QStringLiteral("提交之后网站未能在限定时间内应答");

// The causes of a click that sent nothing.
inline const QString kNoSubmitRow = QStringLiteral("填表脚本中没有提交按钮");
inline const QString kSubmitElementMissing = QStringLiteral("网页上找不到提交按钮");
// The page sent nothing that carries the record (its own background requests aside): its
// script may have refused the record and said why on the page.
inline const QString kNothingSent = QStringLiteral("点击提交按钮之后网页没有发出该记录（网页可能拒绝了该记录，请查看网页上的提示）");
// The click posted another form of the page (one with none of the record's fields or values,
// such as a switch in the page's header) and nothing of the record.
inline const QString kAnotherFormSent =
    QStringLiteral("点击提交按钮之后网页只提交了页面上的另一个表单，没有发出该记录（请检查填表脚本中的提交按钮）");
// The page sent nothing and shows an error message of its own since the click (its script
// refused a field: a message under the field, a toast): the page's words.
QString nothingSentPageSays(const QString& message);
// The browser's own check of the form refused to send it: the field by its name (or id), with
// its label's text when it has one, and the browser's message.
QString validationRefusal(const QString& field, const QString& label, const QString& message);

// Why a record was not filled: a value of it that found no field, or no option or member.
QString unplacedValueCause(const UnplacedValue& value);

// The message of a run stopped on the record of worksheet row `row`.
QString runStoppedOnRecordMessage(int row, const QString& cause);
// The message of a fill by hand that did not fill the record of row `row`.
QString recordNotFilledMessage(int row, const QString& cause);
// The message of a submission by hand that did not submit the record of row `row`.
QString recordNotSubmittedMessage(int row, const QString& cause);
// The messages of a record that was sent but whose answer was an error or was not seen: a run
// stops on it, and neither a run nor a submission by hand sends it again.
QString runStoppedAfterSendingMessage(int row, const QString& cause);
QString recordSentWithoutAnswerMessage(int row, const QString& cause);

} // namespace ffill
