#include "page_host/DevToolsPipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace ffill {

namespace {

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

bool DevToolsPipe::make()
{
    int commands[2] = {-1, -1};
    int answers[2] = {-1, -1};
    if (::pipe2(commands, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        return false;
    }
    browserRead = commands[0];
    programWrite = commands[1];
    programRead = answers[0];
    browserWrite = answers[1];
    // The program never blocks on the browser: reads and writes wait in the event loop.
    ::fcntl(programRead, F_SETFL, ::fcntl(programRead, F_GETFL) | O_NONBLOCK);
    ::fcntl(programWrite, F_SETFL, ::fcntl(programWrite, F_GETFL) | O_NONBLOCK);
    return true;
}

void DevToolsPipe::placeInChild() const
{
    // Copies above the low numbers first: an end that already sits on 3 or 4 would otherwise
    // be overwritten by the other one. dup2() clears close-on-exec on the new descriptors.
    const int read = ::fcntl(browserRead, F_DUPFD, 10);
    const int write = ::fcntl(browserWrite, F_DUPFD, 10);
    ::dup2(read, kBrowserReadFd);
    ::dup2(write, kBrowserWriteFd);
    ::close(read);
    ::close(write);
}

void DevToolsPipe::closeBrowserEnds()
{
    closeFd(browserRead);
    closeFd(browserWrite);
}

void DevToolsPipe::closeAll()
{
    closeBrowserEnds();
    closeFd(programRead);
    closeFd(programWrite);
}

} // namespace ffill
