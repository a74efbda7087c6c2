#pragma once
// The two pipes between the program and the external browser that carry the DevTools protocol
// when the browser is started with --remote-debugging-pipe: the browser reads commands from its
// descriptor 3 and writes answers and events to its descriptor 4. No port is opened, so no
// other process on the machine can reach the browser's controls.
//
// Every descriptor is made close-on-exec, so that no other child of the program inherits one;
// placeInChild() runs in the browser's child process between fork and exec and puts the
// browser's two ends on 3 and 4 (the only ones that survive the exec).
namespace ffill {

struct DevToolsPipe {
    int programRead = -1;    // the browser's messages arrive here
    int programWrite = -1;   // the program's commands go here
    int browserRead = -1;    // becomes the browser's descriptor 3
    int browserWrite = -1;   // becomes the browser's descriptor 4

    // Makes both pipes; false (nothing left open) when the system refuses.
    bool make();
    // In the child only (async-signal-safe): the browser's ends on 3 and 4.
    void placeInChild() const;
    // In the program after the start: the browser's ends are the browser's alone, so that its
    // end is seen as the end of the pipe.
    void closeBrowserEnds();
    // Closes whatever is still open.
    void closeAll();

    static constexpr int kBrowserReadFd = 3;
    static constexpr int kBrowserWriteFd = 4;
};

} // namespace ffill
