#pragma once
// The window's parts of one element kind: its list (List1 ... List6), its entry array and the
// joined copy of the entries from which the array is made.
#include <QString>
#include <QStringList>

#include "page_scan/ElementEntries.h"

class QListWidget;

namespace ffill {

class FFill;

struct KindParts {
    QListWidget* list;
    QStringList* entries;
    QString* joined;
};

KindParts kindParts(FFill& w, ElementKind kind);

} // namespace ffill
