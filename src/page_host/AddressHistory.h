#pragma once
// The rules of the address combo that need no window: which history item an address matches,
// and the prefix by which a browser window showing the target page is recognised.
#include <QString>
#include <QStringList>

namespace ffill {

// The position of the first history item equal to `address` when both are lower-cased;
// -1 when there is none (the open command then appends the address exactly as typed).
int findInAddressHistory(const QStringList& items, const QString& address);

// The address up to, not including, its first digit "9"; the whole address without one.
QString targetUrlPrefixOf(const QString& address);

// Whether the address holds more than spaces (blanks at both ends do not count).
bool isOpenableAddress(const QString& address);

} // namespace ffill
