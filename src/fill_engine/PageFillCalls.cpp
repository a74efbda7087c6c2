#include "fill_engine/PageFillCalls.h"

#include <cmath>

#include <QElapsedTimer>

#include "common/LegacyText.h"
#include "page_host/PageWait.h"
#include "page_scan/ElementEntries.h"
#include "script_editor/ScriptRows.h"

namespace ffill::pagefill {

namespace {

// Times one page call into the run's clock.
class CallTimer {
public:
    explicit CallTimer(PageFillRun& run) : run_(run) { clock_.start(); }
    ~CallTimer()
    {
        run_.pageCalls.calls += 1;
        run_.pageCalls.nanoseconds += clock_.nsecsElapsed();
    }

private:
    PageFillRun& run_;
    QElapsedTimer clock_;
};

JsResult answerAt(const QJsonValue& item)
{
    const QJsonObject o = item.toObject();
    JsResult r;
    r.ok = o.value(QStringLiteral("ok")).toBool();
    r.value = o.value(QStringLiteral("value"));
    r.error = o.value(QStringLiteral("error")).toString();
    return r;
}

// The arguments of batch and firstOf: one argument, the list of statements. (Braces around a
// single QJsonArray would copy it instead of wrapping it.)
QJsonArray statementList(const QList<QJsonArray>& statements)
{
    QJsonArray list;
    for (const QJsonArray& s : statements)
        list.append(s);
    QJsonArray args;
    args.append(list);
    return args;
}

} // namespace

RowDocuments embeddedDocuments(const PageFillContext& context)
{
    // The look-ups by id and by name go to the same document as the others: the one the lists
    // describe (a frame, when the form lies in one).
    return {context.document.inBrowser(context.browser), context.document};
}

bool findExternalWindow(PageFillContext& context, PageFillRun& run, RowDocuments& documents)
{
    PageBrowser* found = run.windowSearch ? run.windowSearch(context, kFillWindowSearchSeconds) : nullptr;
    if (!found)
        return false;
    context.browser = found;
    documents = {context.document.inBrowser(found), context.document.inBrowser(found)};
    return true;
}

JsResult call(PageFillRun& run, const PageDocument& document, const QString& function, const QJsonArray& args)
{
    CallTimer timer(run);
    return document.call(function, args);
}

QJsonArray statement(const QString& function, const QJsonArray& args)
{
    return QJsonArray{function, args};
}

QList<JsResult> batch(PageFillRun& run, const PageDocument& document, const QList<QJsonArray>& statements)
{
    const JsResult r = call(run, document, QStringLiteral("batch"), statementList(statements));
    QList<JsResult> answers;
    const QJsonArray items = r.value.toArray();
    for (qsizetype i = 0; i < statements.size(); ++i)
        answers.append(r.ok && i < items.size() ? answerAt(items.at(i)) : JsResult{});
    return answers;
}

JsResult firstOf(PageFillRun& run, const PageDocument& document, const QList<QJsonArray>& statements, int* index)
{
    JsResult r = call(run, document, QStringLiteral("firstOf"), statementList(statements));
    const QJsonObject o = r.value.toObject();
    if (index)
        *index = r.ok ? o.value(QStringLiteral("index")).toInt(-1) : -1;
    if (r.ok)
        r.value = o.value(QStringLiteral("value"));
    return r;
}

QList<JsResult> writeRow(PageFillRun& run, const PageDocument& document, const RowPlan& plan)
{
    if (plan.steps.isEmpty())
        return {};
    if (plan.steps.size() == 1)
        return {call(run, document, plan.steps.constFirst().at(0).toString(), plan.steps.constFirst().at(1).toArray())};
    if (!plan.fallBacks)
        return batch(run, document, plan.steps);
    int index = -1;
    const JsResult r = firstOf(run, document, plan.steps, &index);
    // The fall-backs before the one that succeeded failed; without one, all of them did.
    QList<JsResult> answers(index < 0 ? plan.steps.size() : index);
    if (index >= 0)
        answers.append(r);
    return answers;
}

QList<QList<JsResult>> writeRows(PageFillRun& run, const PageDocument& document, const QList<RowPlan>& plans)
{
    QJsonArray rows;
    for (const RowPlan& plan : plans) {
        QJsonArray steps;
        for (const QJsonArray& s : plan.steps)
            steps.append(s);
        rows.append(QJsonObject{{QStringLiteral("steps"), steps},
                                {QStringLiteral("fallBacks"), plan.fallBacks},
                                {QStringLiteral("required"), plan.required}});
    }
    QJsonArray args;
    args.append(rows);
    const JsResult r = call(run, document, QStringLiteral("rows"), args);
    QList<QList<JsResult>> answers;
    if (!r.ok)
        return answers;
    for (const QJsonValue& row : r.value.toArray()) {
        QList<JsResult> rowAnswers;
        for (const QJsonValue& item : row.toArray())
            rowAnswers.append(answerAt(item));
        answers.append(rowAnswers);
    }
    return answers;
}

ClickOutcome trustedClick(PageFillRun& run, const PageDocument& document, const QJsonObject& locator)
{
    if (document.isNull())
        return ClickOutcome::NotFound;
    CallTimer timer(run);
    return document.browser()->trustedClick(document.frame(), {locator});
}

bool readyWait(PageFillRun& run, PageBrowser* browser, double limitSeconds)
{
    if (!browser)
        return false;
    CallTimer timer(run);
    // The change that this wait follows came 0.5 s earlier: a navigation it started is
    // already under way, so no grace for a late start is needed.
    return pageWait(*browser, limitSeconds, 0);
}

RowOutcome placedOrStop(PageFillRun& run, const PageFillRow& row, bool placed, UnplacedValue::Reason reason)
{
    if (placed || row.value.isEmpty())
        return RowOutcome::Done;
    // The field as the list names it: its id or name, else the caption of its ordinal.
    ElementKind kind = ElementKind::Text;
    kindOfWord(row.kind, &kind);
    const QString field = row.ident.isEmpty() ? ordinalItem(kind, row.keyType, indexOf(row.ordinal)) : row.ident;
    run.unplaced = {reason, field, row.value};
    return RowOutcome::ValueNotPlaced;
}

void yieldOnce()
{
    WaitSeconds(0);
}

int indexOf(const QString& cell)
{
    const double n = std::nearbyint(leadingNumber(cell));
    if (n < 0 || n > 2147483647.0)
        return -1;
    return int(n);
}

} // namespace ffill::pagefill
