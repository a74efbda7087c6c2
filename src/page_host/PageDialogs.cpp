#include "page_host/PageDialogs.h"

namespace ffill {

void PageDialogLog::note(const QString& type, const QString& message)
{
    ++count_;
    kept_.append({type, message});
    if (kept_.size() > kKept)
        kept_.removeFirst();
}

QList<PageDialog> PageDialogLog::since(int count) const
{
    const int wanted = qBound(0, count_ - count, int(kept_.size()));
    return kept_.mid(kept_.size() - wanted);
}

} // namespace ffill
