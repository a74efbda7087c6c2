// The submit command's reading of an answer that may have turned the record away (generic
// site only; the national volunteer site judges its answer pages itself): one page call before
// the click, one after the answer (or after a click that sent nothing, for the page's own
// error message).
#include <optional>
#include <utility>

#include <QComboBox>
#include <QLabel>

#include "common/MessageService.h"
#include "fill_engine/Submit.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

const QString kIdKey = QStringLiteral("id");
const QString kNameKey = QStringLiteral("name");

// The script's elements that the form given back holds again: the submit element and the
// fields that took a value of the record and are named by id or name.
QJsonArray scriptElements(const ScriptGrid& grid, const QJsonObject& clicked)
{
    QJsonArray locators{clicked};
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString kind = grid.TextMatrix(row, ColKind);
        const QString key = grid.TextMatrix(row, ColKeyType);
        const QString ident = grid.TextMatrix(row, ColIdent);
        if (kind == KindSubmit || kind == KindFile || ident.isEmpty() || grid.TextMatrix(row, ColValue).isEmpty())
            continue;
        if (key == kIdKey)
            locators.append(Locator::byId(ident));
        else if (key == kNameKey)
            locators.append(Locator::byName(ident));
    }
    return locators;
}

} // namespace

void SubmitCommand::noteAnswerPageBefore(const PageDocument& document, const QJsonObject& clicked)
{
    answerBefore_ = {};
    answerDocument_ = PageDocument();
    if (w.CmbCustm->currentIndex() != 0)
        return;
    answerDocument_ = document;
    answerElements_ = scriptElements(*w.MS, clicked);
    const JsResult before = document.call(QStringLiteral("answerPageBefore"));
    if (before.ok)
        answerBefore_ = answerPageBeforeFrom(before.value);
}

std::optional<AnswerFacts> SubmitCommand::answerPageNow(bool read)
{
    // What was noted before this click serves its answer only.
    AnswerFacts facts;
    facts.before = std::exchange(answerBefore_, AnswerPageBefore());
    if (!read || !facts.before.known || answerDocument_.isNull() || w.CmbCustm->currentIndex() != 0)
        return std::nullopt;
    const JsResult after = answerDocument_.call(QStringLiteral("answerPageAfter"),
                                                {answerElements_, QJsonArray::fromStringList(facts.before.shown)});
    if (after.ok)
        facts.after = answerPageAfterFrom(after.value);
    return facts;
}

QString SubmitCommand::turnedAwayBy(const SubmitAnswer& answer)
{
    const bool clientError = answer.kind == SubmitAnswer::Kind::Faulty && answer.httpStatus >= 400 &&
                             answer.httpStatus < 500;
    std::optional<AnswerFacts> facts = answerPageNow(answer.kind == SubmitAnswer::Kind::Answered || clientError);
    if (!facts)
        return QString();
    if (PageBrowser* browser = answerDocument_.browser()) {
        for (const PageDialog& dialog : browser->dialogsSinceWatch()) {
            if (dialog.type == QLatin1String("alert"))
                facts->alerts << dialog.message;
        }
    }
    facts->clientErrorStatus = clientError ? answer.httpStatus : 0;
    facts->values = awaitedValues_;
    // The record's own answer: that of the last request that carried it.
    const PageRequest* last = nullptr;
    for (const PageRequest& r : answer.recordRequests) {
        if (!last || r.startMs >= last->startMs)
            last = &r;
    }
    const QString address = last ? last->method + QLatin1Char(' ') + addressWithoutQuery(last->url) : QString();
    if (last) {
        facts->recordAnswer = last->answerText;
        facts->acceptedCodes = acceptedCodes_.value(address);
    }
    const AnswerReading reading = readAnswer(*facts);
    // What the address answered for a record it accepted may be its way of success.
    if (reading.refusal.isEmpty() && !facts->recordAnswer.isEmpty()) {
        QStringList& codes = acceptedCodes_[address];
        for (const QString& code : reading.answerCodes) {
            if (!codes.contains(code))
                codes.append(code);
        }
    }
    // The rule that read the answer and the words that decided, and the page's alerts of an
    // answer that took the record.
    QString traced = QString::fromLatin1(reading.rule);
    if (!reading.words.isEmpty())
        traced += QStringLiteral(" (“%1”)").arg(reading.words);
    if (reading.refusal.isEmpty() && !facts->alerts.isEmpty())
        traced += QStringLiteral("; the page's alert: ") + facts->alerts.join(QLatin1Char(' '));
    Messages::trace(QStringLiteral("answer"), traced);
    return reading.refusal;
}

QString SubmitCommand::errorShownSinceClick()
{
    const std::optional<AnswerFacts> facts = answerPageNow();
    return facts ? errorShownInPlace(facts->before, facts->after, awaitedValues_) : QString();
}

SubmitOutcome SubmitCommand::sentTurnedAway(const QString& message)
{
    const int row = w.CurRecordRow;
    failureCause_ = message;
    w.FailReason.clear();
    endBlock();
    w.LS->setText(turnedAwayStatus(row, message));
    Messages::trace(QStringLiteral("turnedAway"), QStringLiteral("第%1行：%2").arg(row).arg(message));
    return SubmitOutcome::TurnedAway;
}

} // namespace ffill
