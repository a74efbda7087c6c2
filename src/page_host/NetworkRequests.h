#pragma once
// The requests of one external page window as the DevTools network events tell them
// (requestWillBeSent, responseReceived, loadingFinished, loadingFailed), as the page's traffic
// since a submit click (PageRequests.h): the frame that made each request, its kind, method,
// address and body, and how it ended, and the latest requests made before the watch began
// (since the window's latest top document), and the first kilobytes of the answers of a text type
// that the window read. Plain logic: the window feeds it events, the frames of the fill, its own
// clock and the answers' texts.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include "page_host/PageRequests.h"

namespace ffill {

class NetworkRequests {
public:
    // A new top document: the addresses it asks start afresh.
    void newDocument();
    // A watch begins at `nowMs` for a fill in the frame `fillFrame` (empty when it cannot be
    // told), which the frames `holdingFrames` hold (up to and with the top frame). Requests
    // begun before are no longer followed.
    void beginWatch(qint64 nowMs, const QString& fillFrame, const QSet<QString>& holdingFrames);
    // Takes note of one event of the page's session at `nowMs` (others are ignored).
    void note(const QString& method, const QJsonObject& params, qint64 nowMs);
    // The requests since the watch began, at `nowMs` (quietMs -1: the page tells that).
    PageTraffic traffic(qint64 nowMs) const;
    // Whether the answer of the request `requestId` is to be read as text: a request of the
    // watch (a fetch, an XMLHttpRequest or a script tag) answered with JSON, a script or text
    // whose body has come (from the loadingFinished event on); the window reads it and hands
    // it over with answerTextRead (empty when it could not be read).
    bool answerTextWanted(const QString& requestId) const;
    void answerTextRead(const QString& requestId, const QString& text);

private:
    // The latest requests before the watch (since the window's latest top document), so that
    // a request after the click can be told to repeat one made before it.
    // `asked_` holds the latest (times on the window's clock), `before_` those of the watch.
    static constexpr qsizetype kAskedLimit = 300;
    QList<PageRequest> asked_;
    QList<PageRequest> before_;
    bool watching_ = false;
    qint64 watchStart_ = 0;
    QString fillFrame_;
    QSet<QString> holdingFrames_;
    QList<PageRequest> requests_;
    QHash<QString, int> indexOf_;
    // The requests of the watch whose answers are of a text type.
    QSet<QString> textAnswers_;
};

} // namespace ffill
