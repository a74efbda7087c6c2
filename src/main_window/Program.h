#pragma once

namespace ffill {
// Runs the whole program: single-instance check, application, main window, event loop.
int runProgram(int argc, char** argv);
}
