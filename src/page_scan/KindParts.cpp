#include "page_scan/KindParts.h"

#include "main_window/FFill.h"

namespace ffill {

KindParts kindParts(FFill& w, ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return {w.List1, &w.TextEntries, &w.TextEntriesJoined};
    case ElementKind::Radio: return {w.List2, &w.RadioEntries, &w.RadioEntriesJoined};
    case ElementKind::Check: return {w.List3, &w.CheckEntries, &w.CheckEntriesJoined};
    case ElementKind::Select: return {w.List4, &w.SelectEntries, &w.SelectEntriesJoined};
    case ElementKind::Submit: return {w.List5, &w.SubmitEntries, &w.SubmitEntriesJoined};
    case ElementKind::File: return {w.List6, &w.FileEntries, &w.FileEntriesJoined};
    }
    return {w.List1, &w.TextEntries, &w.TextEntriesJoined};
}

} // namespace ffill
