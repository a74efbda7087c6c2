// A stand-in for the key helper that the provincial volunteer site's submit starts: it appends
// one line to the file named by FFILL_KEYPUSH_LOG ("<arguments>|<working folder>") and then
// stays until it is ended (at most 20 s).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (const char* log = std::getenv("FFILL_KEYPUSH_LOG")) {
        std::string line;
        for (int i = 1; i < argc; ++i)
            line += (i > 1 ? " " : "") + std::string(argv[i]);
        char folder[4096] = {};
        if (!getcwd(folder, sizeof folder))
            folder[0] = 0;
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s|%s\n", line.c_str(), folder);
            std::fclose(f);
        }
    }
    for (int i = 0; i < 200; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
