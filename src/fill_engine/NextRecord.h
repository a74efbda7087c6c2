#pragma once
// The next-record command "下一条": the manual way from one record to the next. It shows the
// record in the status line, moves NextRecordRow on by one while a further record exists (up to
// the sheet's last used row) and loads the target page afresh, so that the next try-fill and
// fill start on a clean form; at the end of the records it only beeps. CurRecordRow is not
// changed here: the submit command has moved it on already.
#include <functional>

#include "common/Dispatcher.h"
#include "common/Waits.h"

namespace ffill {

class FFill;

class NextRecord {
public:
    explicit NextRecord(FFill& window) : w(window) {}

    void CmdNext_Click(Origin origin = Origin::User);

    // The pause after a new external window was started (WaitSeconds in the program).
    std::function<void(double seconds)> pause = WaitSeconds;

    // The limit of the page load, in seconds.
    static constexpr double kReloadWaitSeconds = 10;

private:
    bool externalMode() const;
    void reloadPage();
    FFill& w;
};

} // namespace ffill
