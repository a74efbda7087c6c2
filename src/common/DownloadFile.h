#pragma once
// Downloading an address to a file, past every cache.
//
// The request runs on a worker thread with its own network access manager while the calling
// thread waits: no event of the calling thread is processed in the meantime (the window does
// not respond during a download). Redirects are followed. The body goes into a new file beside
// the target (SafeFile.h), which replaces the target only when a complete 2xx answer arrived
// and every byte of it reached the disk; on any failure the target keeps what it held before
// and no partial file is left.
#include <atomic>
#include <functional>

#include <QString>

namespace ffill {

// What a caller may follow and steer of a download (a program that shows its progress).
struct DownloadWatch {
    // Called on the download's own thread with the bytes received so far and the total
    // (-1 while the server announced none).
    std::function<void(qint64 received, qint64 total)> progress;
    // Set from any thread to end the download as a failure.
    const std::atomic_bool* cancel = nullptr;
};

// True when the download succeeded. `transferTimeoutMs` ends a transfer that stalls.
bool DownloadFile(const QString& url, const QString& localPath, int transferTimeoutMs = 30000,
                  const DownloadWatch& watch = {});

} // namespace ffill
