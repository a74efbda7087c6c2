#pragma once
// The page-access library's request log (its answer to "submitWatchState") as the page's
// traffic since a submit click: the embedded view's source of what a click sent.
#include "page_host/PageBrowser.h"
#include "page_host/PageRequests.h"

namespace ffill {

// The traffic of a fill in the document at `fillFrame`; not known when the call failed.
PageTraffic pageTrafficFromLibrary(const JsResult& state, const FramePath& fillFrame);

// From the library's answer to "submitWatchBegin": the requests the page made before the
// watch, and the navigations it started (submissions, history calls) since the previous watch.
QList<PageRequest> requestsBeforeFromLibrary(const JsResult& begun);
int pageNavigationsFromLibrary(const JsResult& begun);

} // namespace ffill
