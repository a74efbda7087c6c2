#include "fill_engine/RunScriptSetup.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "main_window/FFill.h"
#include "page_scan/KindParts.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

ScriptSetup keepScriptSetup(FFill& w)
{
    ScriptSetup kept;
    for (int row = 1; row < w.MS->Rows(); ++row)
        kept.values << w.MS->TextMatrix(row, ColValue);
    kept.usedColumns = w.UsedColumns;
    for (int k = 0; k < ElementKindCount; ++k) {
        const KindParts parts = kindParts(w, ElementKind(k + 1));
        ScriptSetup::KindSetup& kind = kept.kinds[k];
        for (int i = 0; i < parts.list->count(); ++i)
            kind.items << parts.list->item(i)->text();
        kind.listEnabled = parts.list->isEnabled();
        kind.entries = *parts.entries;
        kind.joined = *parts.joined;
    }
    return kept;
}

void giveScriptSetupBack(FFill& w, const ScriptSetup& kept, bool values)
{
    if (values) {
        for (int row = 1; row < w.MS->Rows() && row <= kept.values.size(); ++row)
            w.MS->SetTextMatrix(row, ColValue, kept.values[row - 1]);
    }
    w.UsedColumns = kept.usedColumns;
    for (int k = 0; k < ElementKindCount; ++k) {
        const KindParts parts = kindParts(w, ElementKind(k + 1));
        const ScriptSetup::KindSetup& kind = kept.kinds[k];
        {
            // Filling a list is no click on it.
            const QSignalBlocker blocker(parts.list);
            parts.list->clear();
            parts.list->addItems(kind.items);
        }
        parts.list->setEnabled(kind.listEnabled);
        *parts.entries = kind.entries;
        *parts.joined = kind.joined;
    }
}

} // namespace ffill
