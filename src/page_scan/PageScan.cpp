#include "page_scan/PageScan.h"

#include "main_window/FFill.h"

namespace ffill {

PageScan::PageScan(FFill& window) : QObject(&window), w(window)
{
}

} // namespace ffill
