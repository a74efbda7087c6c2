#include "fill_engine/FillEngine.h"

#include <QPushButton>

#include "common/Dispatcher.h"
#include "main_window/FFill.h"

namespace ffill {

FillEngine::FillEngine(FFill& window)
    : QObject(&window), tryFill(window), pageWatch(window), submit(window, pageWatch), nextRecord(window),
      fillRun(window, submit, pageWatch), w(window)
{
    Dispatcher::connectClick(w.CmdTry, [this](Origin origin) { tryFill.CmdTry_Click(origin); });
    Dispatcher::connectClick(w.CmdFill, [this](Origin origin) { fillRun.CmdFill_Click(origin); });
    Dispatcher::connectClick(w.CmdSubmit, [this](Origin origin) { submit.CmdSubmit_Click(origin); });
    Dispatcher::connectClick(w.CmdNext, [this](Origin origin) { nextRecord.CmdNext_Click(origin); });
}

} // namespace ffill
