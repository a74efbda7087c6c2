#pragma once
// Readable QString values and lists in test failure messages: "text" instead of the bytes of
// the object.
#include <ostream>

#include <QString>
#include <QStringList>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : " \"") << list.at(i).toStdString() << '"';
    *out << " }";
}
