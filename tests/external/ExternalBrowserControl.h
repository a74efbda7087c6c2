#pragma once
// What the user or the system does to the external browser behind the program's back, for the
// tests of lost pages: windows closed, a page's renderer or the whole browser crashed. Each
// waits until the program's browser can tell.
#include <QStringList>

namespace ffill {
class ExternalBrowser;
}

namespace ffill::test {

// Closes every page window of the browser, as the user does with the windows' close buttons;
// the browser then ends.
void closeEveryWindow(ExternalBrowser& browser);
// The addresses of the browser's page windows, as the browser itself lists them.
QStringList pageWindows(ExternalBrowser& browser);
// Opens a window on `address` in the browser as the user does, outside the program.
void openWindowAsUser(ExternalBrowser& browser, const QString& address);
// Kills the renderers of the browser's pages.
void killRenderers(ExternalBrowser& browser);
// Kills the browser's main process.
void killBrowser(ExternalBrowser& browser);
// The command lines of the browser's processes, their arguments joined by blanks.
QStringList commandLines(const ExternalBrowser& browser);
// The TCP ports (IPv4 and IPv6) on which any process of the browser listens, as the system's
// socket tables show them.
QList<int> listeningTcpPorts(const ExternalBrowser& browser);

} // namespace ffill::test
