#pragma once
// Downloading an address to a file, past every cache.
//
// The request runs on a worker thread with its own network access manager while the calling
// thread waits: no event of the calling thread is processed in the meantime (the window does
// not respond during a download). Redirects are followed. The body goes into a temporary file
// beside the target, which replaces the target only when a complete 2xx answer arrived; on
// any failure the target keeps what it held before and no partial file is left.
#include <QString>

namespace ffill {

// True when the download succeeded. `transferTimeoutMs` ends a transfer that stalls.
bool DownloadFile(const QString& url, const QString& localPath, int transferTimeoutMs = 30000);

} // namespace ffill
