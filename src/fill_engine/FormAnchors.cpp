#include "fill_engine/FormAnchors.h"

#include "fill_engine/PageFillCalls.h"
#include "fill_engine/RowElements.h"
#include "main_window/FFill.h"
#include "page_scan/ElementEntries.h"
#include "fill_engine/Submit.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptGrid.h"
#include "script_editor/ScriptRows.h"

namespace ffill {

namespace {

// The script's other elements named as anchors: enough to tell the record's form from a form of
// the page that shares a few of its keys, few enough to keep each look-up small.
constexpr int kOtherAnchors = 4;
// The listed fields named as anchors while the script names none.
constexpr int kListedAnchors = 6;

QString kindOfRow(const QString& word)
{
    if (word == KindText)
        return Locator::kTextKind;
    if (word == KindSelect)
        return Locator::kSelectKind;
    if (word == KindCheck)
        return Locator::kCheckKind;
    if (word == KindFile)
        return Locator::kFileKind;
    if (word == KindRadio)
        return Locator::kRadioKind;
    return QString();
}

} // namespace

QJsonArray formAnchors(const ScriptGrid& grid, const ListedFields& listed)
{
    QJsonArray anchors;
    const int submit = submitRowOfGrid(grid);
    if (submit > 0) {
        const QString keyType = grid.TextMatrix(submit, ColKeyType);
        const QString ident = grid.TextMatrix(submit, ColIdent);
        const int n = pagefill::indexOf(grid.TextMatrix(submit, ColOrdinal));
        if (keyedByIdOrName(keyType))
            anchors.append(keyedControl(keyType, ident, Locator::kSubmitKind, {}));
        else if (keyType == QLatin1String("button"))
            anchors.append(Locator::byTag(QStringLiteral("BUTTON"), n));
        else if (!keyType.isEmpty() && keyType != QLatin1String("A"))
            anchors.append(Locator::byTag(QStringLiteral("INPUT"), n));
    }
    int others = 0;
    for (int row = 1; row < grid.Rows() && others < kOtherAnchors; ++row) {
        const QString kind = kindOfRow(grid.TextMatrix(row, ColKind));
        const QString keyType = grid.TextMatrix(row, ColKeyType);
        if (kind.isEmpty() || !grid.TextMatrix(row, ColRange).isEmpty())
            continue;
        const QString ident = grid.TextMatrix(row, ColIdent);
        if (kind == Locator::kRadioKind && !ident.isEmpty())
            anchors.append(radioGroup(ident, {}));
        else if (keyedByIdOrName(keyType))
            anchors.append(keyedControl(keyType, ident, kind, {}));
        else
            continue;
        ++others;
    }
    if (others > 0)
        return anchors;
    const QList<std::pair<const QStringList*, QString>> lists = {
        {&listed.text, Locator::kTextKind}, {&listed.select, Locator::kSelectKind}, {&listed.check, Locator::kCheckKind}};
    for (const auto& [entries, kind] : lists) {
        for (const QString& entry : *entries) {
            if (others >= kListedAnchors)
                return anchors;
            if (!keyedByIdOrName(entryKey(entry)))
                continue;
            anchors.append(keyedControl(entryKey(entry), entrySecondPiece(entry), kind, {}));
            ++others;
        }
    }
    return anchors;
}

QJsonArray formAnchorsOf(const FFill& w)
{
    return formAnchors(*w.MS, {w.TextEntries, w.SelectEntries, w.CheckEntries});
}

} // namespace ffill
