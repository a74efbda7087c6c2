#include "fill_engine/FillEngine.h"

#include "main_window/FFill.h"

namespace ffill {

FillEngine::FillEngine(FFill& window) : QObject(&window), w(window)
{
}

} // namespace ffill
