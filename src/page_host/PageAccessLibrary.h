#pragma once
// The page-access library (page_access.js with page_requests.js and page_answer.js) and the one way
// calls into it are written.
// A call is the source `fn(JSON)` where everything the page receives (frame path, function
// name, arguments: values, keys, page text) is a JSON literal; nothing is spliced into code.
// Both browser adapters use these, so the embedded view and the external browser run the
// same library with the same answers.
#include <QJsonArray>
#include <QString>
#include <QVariant>

#include "page_host/PageBrowser.h"

namespace ffill {

// The library's JavaScript source.
const QString& pageAccessLibrarySource();

// A JSON value as a JavaScript literal (line and paragraph separators escaped as well).
QString jsonLiteral(const QJsonValue& value);

// The source of one library call in the document at `frame`. With `withLibrary` the library
// is installed first (when the page lost it or it never arrived); without it a page that lacks
// the library answers {ok: false, missing: true}.
QString pageAccessCallSource(const FramePath& frame, const QString& function, const QJsonArray& args,
                             bool withLibrary);

// The answer of a call as the browser handed it over (a JavaScript object converted to a
// QVariantMap); anything else is a failed call.
JsResult pageAccessResult(const QVariant& answer);
// True when the answer says that the page has no library yet.
bool pageAccessLibraryMissing(const QVariant& answer);

} // namespace ffill
