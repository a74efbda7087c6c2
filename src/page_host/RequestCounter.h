#pragma once
// Counts the requests of one embedded page that may carry a form's data: everything the
// engine asks for but images, fonts and style sheets (a load of the page or of a frame, a form
// post, fetch, XMLHttpRequest, beacons, scripts, and kinds the engine cannot name). The count
// starts again from 0 at restart(). Nothing is changed or blocked.
#include <atomic>

#include <QWebEngineUrlRequestInterceptor>

namespace ffill {

class RequestCounter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    void restart() { count_ = 0; }
    int count() const { return count_; }

    // Whether a request of this kind may carry a form's data.
    static bool mayCarryData(QWebEngineUrlRequestInfo::ResourceType type);

private:
    std::atomic<int> count_{0};
};

} // namespace ffill
