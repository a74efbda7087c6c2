#include "page_scan/FormFrameSearch.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace ffill {

namespace {

struct FrameFacts {
    QString address;
    bool sameOrigin = false;
};

QList<FrameFacts> framesOf(const PageDocument& document)
{
    QList<FrameFacts> frames;
    const JsResult r = document.call(QStringLiteral("frames"));
    if (!r.ok)
        return frames;
    for (const QJsonValue& item : r.value.toArray()) {
        const QJsonObject o = item.toObject();
        frames.append({o.value(QStringLiteral("address")).toString(), o.value(QStringLiteral("sameOrigin")).toBool()});
    }
    return frames;
}

} // namespace

FormFrame findFormFrame(PageBrowser* browser, const std::function<bool(const QString&)>& holdsForm)
{
    FormFrame found;
    if (!browser)
        return found;
    // One level at a time: the frames of the page before the frames inside them.
    QList<FramePath> level{FramePath{}};
    for (int depth = 0; depth < kFormFrameDepth && !level.isEmpty(); ++depth) {
        QList<FramePath> inner;
        for (const FramePath& parent : level) {
            const QList<FrameFacts> frames = framesOf(PageDocument(browser, parent));
            for (int i = 0; i < frames.size(); ++i) {
                if (!frames[i].sameOrigin) {
                    found.foreignAddresses.append(frames[i].address);
                    continue;
                }
                FramePath path = parent;
                path.append(i);
                const PageDocument frame(browser, path);
                const JsResult html = frame.call(QStringLiteral("documentHtml"));
                if (html.ok && holdsForm(html.value.toString())) {
                    found.document = frame;
                    found.pageText = html.value.toString();
                    return found;
                }
                inner.append(path);
            }
        }
        level = inner;
    }
    return found;
}

std::optional<QString> foreignFrameAddress(const PageDocument& document, int index)
{
    const QList<FrameFacts> frames = framesOf(document);
    if (index < 0 || index >= frames.size() || frames[index].sameOrigin)
        return std::nullopt;
    return frames[index].address;
}

QString foreignFrameMessage(const QString& address)
{
    return QStringLiteral("表单所在的框架来自另一个网站：%1\r\n本程序只能填写与网页同源的框架中的表单。"
                          "请在“操作的网页：”中直接填入该框架的网址，打开之后再初始化表单。")
        .arg(address);
}

} // namespace ffill
