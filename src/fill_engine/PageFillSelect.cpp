// Selects: the option walk chooses by the option texts; each choice is written with the
// site's change events and waits. A change event runs the select's onchange handler and every
// listener the page added, as the user's own choice would.
#include <QJsonArray>
#include <QTime>

#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillSiteRules.h"
#include "fill_engine/PageFillSelectWalk.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

const QString kGetOptions = QStringLiteral("getOptions");
const QString kSetValue = QStringLiteral("setValue");
// A change event as the user's choice raises it: the onchange handler and every listener run.
const QString kFireChange = QStringLiteral("fireChange");
const QString kSelectTag = QStringLiteral("select");

struct Option {
    QString text;
    QString value;
};

QList<Option> optionsOf(const JsResult& r)
{
    QList<Option> options;
    if (!r.ok)
        return options;
    for (const QJsonValue& item : r.value.toArray()) {
        const QJsonObject o = item.toObject();
        options.append({o.value(QStringLiteral("text")).toString(), o.value(QStringLiteral("value")).toString()});
    }
    return options;
}

// The candidates of an ordinal select row: the first element at the ordinal, among INPUT,
// "Textarea" and "select" in that order, that has an option list.
QList<QJsonObject> ordinalCandidates(int n)
{
    return {Locator::byTag(QStringLiteral("INPUT"), n), Locator::byTag(QStringLiteral("Textarea"), n),
            Locator::byTag(kSelectTag, n)};
}

// The select of an embedded row and the texts and values of its options. On site 3 the
// options are also read through the document's tag list ("select" elements whose id or
// name is ColIdent): its count stands in when the select has none, its texts where the
// select's are empty.
class SelectOnPage {
public:
    SelectOnPage(const PageFillContext& context, PageFillRun& run, const PageFillRow& row,
                 const PageFillSiteRules& rules)
        : run_(run), rules_(rules), documents_(embeddedDocuments(context)),
          tagList_(Locator::byKey(kSelectTag, row.ident))
    {
        if (rules_.selectOptionsByTagList || row.keyType == QLatin1String("id") ||
            row.keyType == QLatin1String("name")) {
            document_ = documents_.top;
            select_ = row.keyType == QLatin1String("id") ? Locator::byId(row.ident) : Locator::byName(row.ident);
            readOptions();
            count_ = int(options_.size());
            if (count_ == 0 && rules_.selectOptionsByTagList)
                count_ = sameDocument() ? int(tagListOptions_.size())
                                        : int(optionsOf(call(run_, documents_.listed, kGetOptions, {tagList_})).size());
            return;
        }
        // Ordinal keys: the element that the count found is the one read and written.
        const QList<QJsonObject> candidates = ordinalCandidates(indexOf(row.ordinal));
        QList<QJsonArray> statements;
        for (const QJsonObject& c : candidates)
            statements.append(statement(kGetOptions, {c}));
        int found = -1;
        const JsResult r = firstOf(run_, documents_.listed, statements, &found);
        if (found < 0)
            return;
        document_ = documents_.listed;
        select_ = candidates.at(found);
        options_ = optionsOf(r);
        count_ = int(options_.size());
    }

    int count() const { return count_; }
    const PageDocument& document() const { return document_; }
    const QJsonObject& select() const { return select_; }
    const QJsonObject& tagList() const { return tagList_; }

    Option at(int k) const
    {
        Option o = k < options_.size() ? options_.at(k) : Option{};
        if (o.text.isEmpty() && rules_.selectOptionsByTagList && k < tagListOptions_.size())
            o = tagListOptions_.at(k);
        return o;
    }

    // After a change event the option texts are read again.
    void readOptions()
    {
        if (rules_.selectOptionsByTagList) {
            const QList<JsResult> r = batch(run_, document_, {statement(kGetOptions, {select_}),
                                                              statement(kGetOptions, {tagList_})});
            options_ = optionsOf(r.at(0));
            tagListOptions_ = optionsOf(r.at(1));
        } else {
            options_ = optionsOf(call(run_, document_, kGetOptions, {select_}));
        }
    }

private:
    bool sameDocument() const
    {
        return documents_.listed.browser() == documents_.top.browser() &&
               documents_.listed.frame() == documents_.top.frame();
    }

    PageFillRun& run_;
    const PageFillSiteRules& rules_;
    RowDocuments documents_;
    PageDocument document_;
    QJsonObject select_;
    QJsonObject tagList_;
    QList<Option> options_;
    QList<Option> tagListOptions_;
    int count_ = 0;
};

// Milliseconds until the wall clock reaches its next whole second.
int msUntilNextSecond()
{
    return 1000 - QTime::currentTime().msec();
}

// Writes option k; answers whether a change event went to the page (the options may differ now).
bool writeChoice(const PageFillContext& context, PageFillRun& run, const PageFillRow& row,
                 const PageFillSiteRules& rules, const SelectOnPage& select, int k, const Option& option)
{
    const PageDocument& document = select.document();
    if (rules.selectWrite == SelectWrite::Site3Events) {
        const QJsonObject tagList = select.tagList();
        batch(run, document,
              {statement(kSetValue, {select.select(), option.value}),
               statement(kFireChange, {select.select()}),
               statement(kSetValue, {tagList, option.value}),
               // An expando in this engine; tried as the site's old script did, result ignored.
               statement(QStringLiteral("setProperty"), {tagList, QStringLiteral("text"), option.text}),
               statement(kFireChange, {tagList}),
               statement(QStringLiteral("setOptionSelected"), {Locator::byId(row.ident), k}),
               statement(QStringLiteral("setOptionSelected"), {Locator::byName(row.ident), k})});
        run.pause(0.5);
        readyWait(run, context.browser, kSelectReadyWaitSeconds);
        if (kSelectCascadeIds.contains(row.ident.toLower()))
            run.pause(msUntilNextSecond() / 1000.0);
        return true;
    }
    if (rules.selectWrite == SelectWrite::ChangeEventById && row.keyType == QLatin1String("id")) {
        batch(run, document,
              {statement(kSetValue, {select.select(), option.value}), statement(kFireChange, {select.select()})});
        run.pause(0.5);
        readyWait(run, context.browser, kSelectReadyWaitSeconds);
        return true;
    }
    call(run, document, kSetValue, {select.select(), option.value});
    return false;
}

RowOutcome fillExternalSelect(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    RowDocuments documents;
    if (!findExternalWindow(context, run, documents))
        return RowOutcome::WindowLost;
    // Exact text only, the first match, no change event and no wait.
    const QString choose = QStringLiteral("chooseOptionByText");
    if (row.keyType == QLatin1String("id") || row.keyType == QLatin1String("name")) {
        const QJsonObject select =
            row.keyType == QLatin1String("id") ? Locator::byId(row.ident) : Locator::byName(row.ident);
        call(run, documents.top, choose, {select, row.value});
        return RowOutcome::Done;
    }
    QList<QJsonArray> statements;
    for (const QJsonObject& c : ordinalCandidates(indexOf(row.ordinal)))
        statements.append(statement(choose, {c, row.value}));
    firstOf(run, documents.top, statements);
    return RowOutcome::Done;
}

} // namespace

RowOutcome FillSelectRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (context.external)
        return fillExternalSelect(context, run, row);

    const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
    SelectOnPage select(context, run, row, rules);
    SelectWalk walk(row.value, rules.selectWalk);
    const int count = select.count();
    for (int k = 0; k < count; ++k) {
        const Option option = select.at(k);
        const SelectWalk::Step step = walk.at(k, count, option.text);
        if (step.chosen) {
            if (writeChoice(context, run, row, rules, select, k, option))
                select.readOptions();
            if (step.stop)
                break;
        }
        yieldOnce();
    }
    return RowOutcome::Done;
}

} // namespace ffill
