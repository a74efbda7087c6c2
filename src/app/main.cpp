#include "main_window/Program.h"

int main(int argc, char** argv)
{
    return ffill::runProgram(argc, argv);
}
