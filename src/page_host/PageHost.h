#pragma once
// Handlers of the page host: the open command and the address combo.
#include <QObject>

#include "common/Dispatcher.h"

namespace ffill {

class FFill;

class PageHost : public QObject {
    Q_OBJECT
public:
    explicit PageHost(FFill& window);

    // The open command: refuses with a beep while a fill or try-fill runs, otherwise loads
    // the address of CmbUrls into the page browser and waits for it (at most 10 seconds).
    void CmdOpen_Click(Origin origin = Origin::Code);
    // A pick in the address combo (or its list index set by the program): opens the page.
    void CmbUrls_Click(Origin origin = Origin::Code);

    // The limit of the page wait of the open command, in seconds.
    static constexpr double kOpenWaitSeconds = 10.0;

private:
    FFill& w;
};

} // namespace ffill
