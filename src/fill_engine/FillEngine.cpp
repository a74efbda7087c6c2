#include "fill_engine/FillEngine.h"

#include <QPushButton>

#include "common/Dispatcher.h"
#include "main_window/FFill.h"

namespace ffill {

FillEngine::FillEngine(FFill& window) : QObject(&window), tryFill(window), w(window)
{
    Dispatcher::connectClick(w.CmdTry, [this](Origin origin) { tryFill.CmdTry_Click(origin); });
}

} // namespace ffill
