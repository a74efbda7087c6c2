#pragma once
// Window state for the script editor's tests, set as the form scan and the user leave it,
// without running any handler: the element lists, the customised site.
#include <QStringList>

#include "main_window/FFill.h"
#include "page_scan/ElementEntries.h"

namespace ffill::test {

// Fills a kind's list: one item per entry, the item text given or, by default, the entry's
// id or name; the joined copy and the array as the form scan leaves them.
void fillKindList(FFill& w, ElementKind kind, const QStringList& entries, const QStringList& items = {});
// Selects item `index` (-1: none) and makes the kind's list the active list.
void selectKindItem(FFill& w, ElementKind kind, int index);
// The customised site (CmbCustm) and its parameter (CmbParams).
void setSiteQuietly(FFill& w, int site, int param = 0);

} // namespace ffill::test
