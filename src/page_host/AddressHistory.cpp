#include "page_host/AddressHistory.h"

namespace ffill {

int findInAddressHistory(const QStringList& items, const QString& address)
{
    const QString wanted = address.toLower();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).toLower() == wanted)
            return i;
    }
    return -1;
}

QString targetUrlPrefixOf(const QString& address)
{
    const int nine = address.indexOf(QLatin1Char('9'));
    return nine < 0 ? address : address.left(nine);
}

bool isOpenableAddress(const QString& address)
{
    // Only spaces are blanks here: a TAB or a line break is text.
    for (const QChar c : address) {
        if (c != QLatin1Char(' '))
            return true;
    }
    return false;
}

} // namespace ffill
