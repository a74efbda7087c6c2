#pragma once
// The page-access library's request log (its answer to "submitWatchState") as the page's
// traffic since a submit click: the embedded view's source of what a click sent.
#include "page_host/PageBrowser.h"
#include "page_host/PageRequests.h"

namespace ffill {

// The traffic of a fill in the document at `fillFrame`; not known when the call failed.
PageTraffic pageTrafficFromLibrary(const JsResult& state, const FramePath& fillFrame);

} // namespace ffill
