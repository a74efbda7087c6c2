#pragma once
// Handlers of the try-fill, fill, submit, next-record and auto-submit commands.
#include <QObject>

#include "fill_engine/TryFill.h"

namespace ffill {

class FFill;

class FillEngine : public QObject {
    Q_OBJECT
public:
    explicit FillEngine(FFill& window);

    // The try-fill command (CmdTry).
    TryFill tryFill;

private:
    FFill& w;
};

} // namespace ffill
