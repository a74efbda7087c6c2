// The page option boxes whose handlers only pass their state on.
#include <QCheckBox>

#include "common/Dispatcher.h"
#include "main_window/FFill.h"
#include "page_host/PageHost.h"

namespace ffill {

void PageHost::ChFrames_Click()
{
    w.MultiFrameMode = w.ChFrames->checkState() != Qt::Unchecked;
}

void PageHost::ChNoOpen_Click()
{
    if (w.ChNoOpen->isChecked())
        Dispatcher::setChecked(w.ChAuto, false);
}

} // namespace ffill
