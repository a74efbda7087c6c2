#include "QuietSetters.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include "page_scan/KindParts.h"

namespace ffill::test {

void fillKindList(FFill& w, ElementKind kind, const QStringList& entries, const QStringList& items)
{
    const KindParts parts = kindParts(w, kind);
    const QSignalBlocker blocker(parts.list);
    parts.list->clear();
    for (int i = 0; i < entries.size(); ++i)
        parts.list->addItem(i < items.size() ? items[i] : entrySecondPiece(entries[i]));
    *parts.joined = joinEntries(entries);
    *parts.entries = splitEntries(*parts.joined);
}

void selectKindItem(FFill& w, ElementKind kind, int index)
{
    QListWidget* list = kindParts(w, kind).list;
    const QSignalBlocker blocker(list);
    list->setCurrentRow(index);
    if (index < 0)
        list->clearSelection();
    w.ActiveList = qint16(static_cast<int>(kind));
}

void setSiteQuietly(FFill& w, int site, int param)
{
    const QSignalBlocker siteBlocker(w.CmbCustm);
    const QSignalBlocker paramBlocker(w.CmbParams);
    w.CmbCustm->setCurrentIndex(site);
    w.CmbParams->setCurrentIndex(param);
}

} // namespace ffill::test
