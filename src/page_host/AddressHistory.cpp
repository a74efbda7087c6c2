#include "page_host/AddressHistory.h"

#include <QPair>
#include <QUrl>
#include <QUrlQuery>

namespace ffill {

namespace {

// The address as the browser shows it: the scheme added when it has none, "." and ".."
// segments resolved.
QUrl normalisedAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QUrl::fromUserInput(trimmed).adjusted(QUrl::NormalizePathSegments);
}

int portOf(const QUrl& url)
{
    const QString scheme = url.scheme();
    const int standard = scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443
                         : scheme == QLatin1String("http") || scheme == QLatin1String("ws") ? 80
                         : scheme == QLatin1String("ftp") ? 21 : -1;
    return url.port(standard);
}

QString pathOf(const QUrl& url)
{
    const QString path = url.path(QUrl::FullyDecoded);
    return path.isEmpty() && !url.host().isEmpty() ? QStringLiteral("/") : path;
}

// The query's parameters, names and values decoded ("+" is a blank, as a form sends it); empty
// pieces ("a=1&&b=2", a lone "?") are no parameters.
QList<QPair<QString, QString>> parametersOf(const QUrl& url)
{
    QString query = url.query(QUrl::FullyEncoded);
    query.replace(QLatin1Char('+'), QLatin1String("%20"));
    QList<QPair<QString, QString>> parameters;
    for (const auto& [name, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded)) {
        if (!name.isEmpty() || !value.isEmpty())
            parameters.append({name, value});
    }
    return parameters;
}

// Whether every parameter of the target stands in the shown query with its value, in any
// order; a parameter named twice must stand there twice.
bool holdsParameters(const QUrl& shown, const QUrl& wanted)
{
    QList<QPair<QString, QString>> left = parametersOf(shown);
    for (const QPair<QString, QString>& parameter : parametersOf(wanted)) {
        if (!left.removeOne(parameter))
            return false;
    }
    return true;
}

} // namespace

bool isTargetAddress(const QString& address, const QString& target)
{
    const QUrl shown = normalisedAddress(address);
    const QUrl wanted = normalisedAddress(target);
    if (!shown.isValid() || !wanted.isValid() || shown.isEmpty() || wanted.isEmpty())
        return false;
    return shown.scheme() == wanted.scheme() && shown.host() == wanted.host() && portOf(shown) == portOf(wanted)
           && pathOf(shown) == pathOf(wanted) && holdsParameters(shown, wanted);
}

int findInAddressHistory(const QStringList& items, const QString& address)
{
    const QString wanted = address.toLower();
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).toLower() == wanted)
            return i;
    }
    return -1;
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
