#pragma once
// The rules of the address combo that need no window: which history item an address matches,
// whether an address can be opened, and whether a window's address shows the target page.
#include <QString>
#include <QStringList>

namespace ffill {

// The position of the first history item equal to `address` when both are lower-cased;
// -1 when there is none (the open command then appends the address exactly as typed).
int findInAddressHistory(const QStringList& items, const QString& address);

// Whether a window's address shows the target page: the same scheme, host, port and path once
// both are normalised as the browser does (a missing scheme is http, case of scheme and host,
// default ports, "." and ".." segments, percent-encoding), and every parameter of the target's
// query present with its value in the window's, in any order. Sites that route by their query
// (index.php?route=..., ?m=user&a=add) show another page under another query. A parameter the
// window's address has beyond the target's (one the site added on its way, a language, a token)
// does not make it another page; its fragment never counts. An empty address shows nothing.
bool isTargetAddress(const QString& address, const QString& target);

// Whether the address holds more than spaces (blanks at both ends do not count).
bool isOpenableAddress(const QString& address);

} // namespace ffill
