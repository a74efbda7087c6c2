#pragma once
// Handlers of the try-fill, fill, submit, next-record and auto-submit commands.
#include <QObject>

#include "fill_engine/FillRun.h"
#include "fill_engine/FillRunPageWatch.h"
#include "fill_engine/NextRecord.h"
#include "fill_engine/Submit.h"
#include "fill_engine/TryFill.h"

namespace ffill {

class FFill;

class FillEngine : public QObject {
    Q_OBJECT
public:
    explicit FillEngine(FFill& window);

    // The try-fill command (CmdTry).
    TryFill tryFill;
    // The page the fill, submit and next-record commands work on.
    PageWatch pageWatch;
    // The submit command (CmdSubmit), the next-record command (CmdNext) and the fill command
    // with the auto-submit run (CmdFill).
    SubmitCommand submit;
    NextRecord nextRecord;
    FillRun fillRun;

private:
    FFill& w;
};

} // namespace ffill
