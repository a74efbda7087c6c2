#include "fill_engine/PageFill.h"

#include "fill_engine/PageFillSiteRules.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

PageFillRow pageFillRowAt(const ScriptGrid& grid, int row)
{
    PageFillRow r;
    r.kind = grid.TextMatrix(row, ColKind);
    r.keyType = grid.TextMatrix(row, ColKeyType);
    r.ident = grid.TextMatrix(row, ColIdent);
    r.ordinal = grid.TextMatrix(row, ColOrdinal);
    r.value = grid.TextMatrix(row, ColValue);
    r.groupOrdinal = grid.TextMatrix(row, ColGroupOrdinal);
    return r;
}

namespace {

RowOutcome fillRowOfItsKind(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    if (row.kind == QStringLiteral("提交/登录"))
        return RowOutcome::Done;
    if (row.kind == QStringLiteral("文本域"))
        return FillTextRow(context, run, row);
    if (row.kind == QStringLiteral("文件域"))
        return FillFileRow(context, run, row);
    if (row.kind == QStringLiteral("单选项"))
        return FillRadioRow(context, run, row);
    if (row.kind == QStringLiteral("复选项"))
        return FillCheckBoxRow(context, run, row);
    if (row.kind == QStringLiteral("列表项"))
        return FillSelectRow(context, run, row);
    return RowOutcome::Done;
}

} // namespace

RowOutcome FillScriptRow(PageFillContext& context, PageFillRun& run, const PageFillRow& row)
{
    const RowOutcome outcome = fillRowOfItsKind(context, run, row);
    // Where the site's own rules choose and its result check submits a record again, a value
    // that found no place is left to them.
    if (outcome == RowOutcome::ValueNotPlaced &&
        !pageFillSiteRules(context.site, context.siteParam, context.external).unmatchedValueStops)
        return RowOutcome::Done;
    return outcome;
}

} // namespace ffill
