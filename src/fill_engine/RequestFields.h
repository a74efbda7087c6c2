#pragma once
// Reading what a page's request says: its address's query and its body (form fields, JSON,
// JSON inside a field), percent-encoded UTF-8, GBK and %uXXXX decoded. Plain logic.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "page_host/PageRequests.h"

namespace ffill {

// Percent-encoded text as a string: UTF-8, else GBK; "%uXXXX" (JavaScript's escape()) as well.
QString decodePercent(QString text);

// A field's value, and the leaves of the JSON it holds (a form field carrying the form as JSON),
// appended to `out`.
void collectField(const QString& value, QStringList* out);

// The fields of a form-encoded text ("a=1&b=2", "+" for a blank), decoded.
QList<std::pair<QString, QString>> formFields(QString text);

// The query of an address, without its fragment; empty when it has none.
QString queryOf(const QString& url);

// What a request says, to be searched for the record's values: the values of its fields and
// its whole decoded text.
struct RequestText {
    QStringList fields;
    QString whole;
};
RequestText requestText(const PageRequest& request);

// The request's fields by name, each with its values in order: the fields of its address's
// query and of a form-encoded or multipart body, and the keys of a JSON body at any depth (JSON
// inside a field too). A JSON string or boolean is its text, a number its shortest digits
// without an exponent ("500000", "0.00001"), null the empty text; the items of an array are
// values of the array's key. Empty when nothing of it can be read (no query, a body that is
// neither form fields nor JSON).
QHash<QString, QStringList> namedFields(const PageRequest& request);

} // namespace ffill
