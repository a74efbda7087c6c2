#include "data_source/DataSourceCommands.h"

#include "main_window/FFill.h"

namespace ffill {

DataSourceCommands::DataSourceCommands(FFill& window) : QObject(&window), w(window)
{
}

} // namespace ffill
