#include "page_host/RequestCounter.h"

namespace ffill {

bool RequestCounter::mayCarryData(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        return false;
    default:
        return true;
    }
}

void RequestCounter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (mayCarryData(info.resourceType()))
        ++count_;
}

} // namespace ffill
