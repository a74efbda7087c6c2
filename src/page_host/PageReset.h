#pragma once
// What the page reset does differently for the commands that reuse it. The open command runs
// every step; the switch to the external browser and the form initialisation leave some out.
namespace ffill {

struct PageReset {
    // Enable ChAuto before unticking it.
    bool enableAutoBox = true;
    // ChNoUpScript keeps the script grid; otherwise the grid is always cut to its header row.
    bool scriptKeptByOption = true;
    // Disable CmbVol with CmdTry and CmdOpen.
    bool disableVolCombo = true;
    // FailLogState := 0 (the next failed record starts a new failed-records list).
    bool clearFailLog = true;
    // Empty FileEntriesJoined with the other five joined entry copies.
    bool emptyFileEntries = true;

    static PageReset forOpen() { return {}; }
    static PageReset forExternalSwitch() { return {false, false, false, false, false}; }
    // The initialisation sets FailLogState itself, and only when no fill run is active.
    static PageReset forInitialisation()
    {
        PageReset reset;
        reset.clearFailLog = false;
        return reset;
    }
};

} // namespace ffill
