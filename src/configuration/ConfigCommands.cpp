#include "configuration/ConfigCommands.h"

#include "main_window/FFill.h"

namespace ffill {

ConfigCommands::ConfigCommands(FFill& window) : QObject(&window), w(window)
{
}

} // namespace ffill
