// Text fields: the value goes into the INPUT or TEXTAREA the row's key names.
#include "fill_engine/PageFill.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/PageFillSiteRules.h"
#include "fill_engine/PageFillSelectWalk.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using namespace pagefill;

const QString kSetValue = QStringLiteral("setValue");
const QString kInput = QStringLiteral("INPUT");
const QString kTextarea = QStringLiteral("TEXTAREA");

// Site 7's sign-up fields whose confirmation field "<id>_repeat" must hold the same text.
bool hasRepeatField(const QString& id)
{
    return id == QLatin1String("login_name") || id == QLatin1String("login_pass") ||
           id == QLatin1String("login_email");
}

// The INPUT at the key (a tag group: the element whose id or name it is), else the TEXTAREA.
bool writeByKey(PageFillRun& run, const PageDocument& document, const QString& key, const QString& value)
{
    return firstOf(run, document,
            {statement(kSetValue, {Locator::byKey(kInput, key), value}),
             statement(kSetValue, {Locator::byKey(kTextarea, key), value})}).ok;
}

// A row keyed by a tag ordinal. The ordinal of a "textarea" row counts TEXTAREA elements, so
// it writes the TEXTAREA at that position; the other ordinal keys write the INPUT at the
// position, else the TEXTAREA at the same position.
bool writeByOrdinal(PageFillRun& run, const PageDocument& document, const PageFillRow& row)
{
    const int n = indexOf(row.ordinal);
    if (row.keyType == QLatin1String("textarea"))
        return call(run, document, kSetValue, {Locator::byTag(kTextarea, n), row.value}).ok;
    return firstOf(run, document,
                   {statement(kSetValue, {Locator::byTag(kInput, n), row.value}),
                    statement(kSetValue, {Locator::byTag(kTextarea, n), row.value})})
        .ok;
}

} // namespace

RowOutcome FillTextRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (context.external) {
        RowDocuments documents;
        if (!findExternalWindow(context, run, documents))
            return RowOutcome::WindowLost;
        // Keys "id" and "name" both take the tag-group form here.
        const bool placed = row.keyType == QLatin1String("input") || row.keyType == QLatin1String("textarea")
                                ? writeByOrdinal(run, documents.top, row)
                                : writeByKey(run, documents.top, row.ident, row.value);
        return placedOrStop(run, row, placed);
    }

    const RowDocuments documents = embeddedDocuments(context);
    if (row.keyType == QLatin1String("id")) {
        const PageFillSiteRules rules = pageFillSiteRules(context.site, context.siteParam, false);
        if (!rules.compactIdTexts)
            return placedOrStop(run, row, call(run, documents.top, kSetValue, {Locator::byId(row.ident), row.value}).ok);
        // The field and its confirmation field get the same text, without blanks.
        const QString compact = withoutBlanks(row.value);
        QList<QJsonArray> statements{statement(kSetValue, {Locator::byId(row.ident), compact})};
        if (hasRepeatField(row.ident))
            statements.append(statement(kSetValue, {Locator::byId(row.ident + QStringLiteral("_repeat")), compact}));
        return placedOrStop(run, row, batch(run, documents.top, statements).constFirst().ok);
    }
    if (row.keyType == QLatin1String("name"))
        return placedOrStop(run, row, writeByKey(run, documents.listed, row.ident, row.value));
    return placedOrStop(run, row, writeByOrdinal(run, documents.listed, row));
}

} // namespace ffill
