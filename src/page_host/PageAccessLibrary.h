#pragma once
// The page-access library (page_access.js with page_locator.js, page_requests.js and
// page_answer.js) and the one way calls into it are written.
// A call is the source `fn(JSON)` where everything the page receives (frame path, function
// name, arguments: values, keys, page text) is a JSON literal; nothing is spliced into code.
// Both browser adapters use these, so the embedded view and the external browser run the
// same library with the same answers.
#include <QJsonArray>
#include <QString>
#include <QVariant>

#include <functional>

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

// A script run in the page's main world by one of the browsers: its answer, and in
// `answered` whether it came within `timeoutMs`.
using PageScriptRun = std::function<QVariant(const QString& source, int timeoutMs, bool* answered)>;

// One call of the library, the one way both browsers make it: the call run by `run`; where the
// page lacks the library, installed and called again; where the call answers later (a typing
// that gives the page its turn), its answer asked for until it has come. Within `timeoutMs`
// in all, the time the page's own dialogs stood open (as `dialogMs` counts it) aside.
JsResult pageAccessCall(const PageScriptRun& run, const std::function<qint64()>& dialogMs, const FramePath& frame,
                        const QString& function, const QJsonArray& args, int timeoutMs);

// The answer of a call as the browser handed it over (a JavaScript object converted to a
// QVariantMap); anything else is a failed call.
JsResult pageAccessResult(const QVariant& answer);
// True when the answer says that the page has no library yet.
bool pageAccessLibraryMissing(const QVariant& answer);

} // namespace ffill
