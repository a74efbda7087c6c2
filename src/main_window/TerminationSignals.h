#pragma once
// A request to terminate (SIGTERM, SIGINT) ends the program in order: the handler given to
// watchTerminationSignals runs on the GUI thread - also inside a pause of another handler - and
// does what closing the window does after its question (results saved, office quit). Without a
// handler the signal ends the process as it would by default.
#include <functional>

namespace ffill {

// Makes `onTerminate`, given by `owner`, the handler of termination requests (replacing an
// earlier one). Needs the application object.
void watchTerminationSignals(const void* owner, std::function<void()> onTerminate);
// Gives termination requests back their default action, unless another owner's handler has
// replaced this owner's since.
void stopWatchingTerminationSignals(const void* owner);

} // namespace ffill
