#pragma once
// The requests of one external page window since a submit click, as the DevTools Network
// events tell them (requestWillBeSent, responseReceived, loadingFinished, loadingFailed):
// which may carry a form's data (all but images, fonts, style sheets and the browser's own
// preflight checks), which of them still wait for their answer, the first HTTP error status
// among the answers and the first network failure. Plain logic: the window feeds it events.
#include <QJsonObject>
#include <QSet>
#include <QString>

#include "page_host/PageBrowser.h"

namespace ffill {

class NetworkRequests {
public:
    // Counting starts afresh; requests begun before are no longer followed.
    void restart();
    // Takes note of one event of the page's session (others are ignored).
    void note(const QString& method, const QJsonObject& params);
    // sent, pending, errorStatus and failure of what was noted since restart (quietMs -1).
    PageTraffic traffic() const;

private:
    bool counting_ = false;
    QSet<QString> followed_;
    QSet<QString> open_;
    int sent_ = 0;
    int errorStatus_ = 0;
    QString failure_;
};

} // namespace ffill
