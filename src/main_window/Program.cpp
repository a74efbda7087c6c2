#include "main_window/Program.h"

#include <QApplication>

namespace ffill {
int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
}
