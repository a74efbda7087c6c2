#pragma once
// What a configuration save writes, kept across a fill run.
//
// A run's try-fills put each record's values into the script's value column, and the page
// initialisations they make scan the pages the run goes through (answer pages included): the
// element lists and entries then describe the last page scanned, without the confirm marks,
// and the taken worksheet columns are emptied. None of that is the user's setup: the run keeps
// the setup as it found it and gives it back at its end, so that "保存设置" after a run writes
// the script the user built with the page description it refers to.
#include <array>

#include <QString>
#include <QStringList>

#include "page_scan/ElementEntries.h"

namespace ffill {

class FFill;

struct ScriptSetup {
    // The value column of script rows 1, 2, ...
    QStringList values;
    QString usedColumns;
    // Per element kind: the list's items and whether it is enabled, the entry array (confirm
    // marks included) and its joined copy.
    struct KindSetup {
        QStringList items;
        bool listEnabled = false;
        QStringList entries;
        QString joined;
    };
    std::array<KindSetup, ElementKindCount> kinds;
};

ScriptSetup keepScriptSetup(FFill& w);
// Gives the element lists, the entries and the taken columns back; with `values`, the value
// column too.
void giveScriptSetupBack(FFill& w, const ScriptSetup& kept, bool values);

} // namespace ffill
