#pragma once
// Readable QString values in test failure messages: "text" instead of the bytes of the object.
#include <ostream>

#include <QString>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
