#include "page_scan/ExternalFormWindow.h"

namespace ffill {

ExternalFormWindow restartAndFindExternalFormWindow(FFill&, int)
{
    // The external browser cannot yet be restarted and searched from here: no window is found,
    // and the initialisation ends as it does when the search runs out of time.
    return {};
}

} // namespace ffill
