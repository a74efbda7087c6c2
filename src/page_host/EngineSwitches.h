#pragma once
// Switches of the embedded browser engine, set before its first page exists.
//
// The program clicks page elements with input events of its own (a file field opens its chooser
// only on input), often at once after a page finished loading. The engine drops input that
// reaches a page whose first frame it has not committed yet, and on a busy machine that is well
// after the load finished: such a click would be lost without a trace. The engine is told to
// take input before the first commit, as a page that has loaded is ready for it.
namespace ffill {

// Adds the switches to the engine's command line (QTWEBENGINE_CHROMIUM_FLAGS), keeping the ones
// given there. Call before the application makes its first page.
void setEmbeddedEngineSwitches();

} // namespace ffill
