#include "page_scan/FormFrameSearch.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include "common/LegacyText.h"

namespace ffill {

namespace {

// Far above any page's frame count; the frame box holds two digits.
constexpr double kHighestFrameNumber = 1000;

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

// The frame's page text when it holds a form.
std::optional<QString> formText(const PageDocument& frame, const std::function<bool(const QString&)>& holdsForm)
{
    const JsResult html = frame.call(QStringLiteral("documentHtml"));
    if (html.ok && holdsForm(html.value.toString()))
        return html.value.toString();
    return std::nullopt;
}

const QString kOnlyOwnOrigin = QStringLiteral("本程序只能填写与网页同源的框架中的表单。"
                                              "请在“操作的网页：”中直接填入该框架的网址，打开之后再初始化表单。");

} // namespace

FormFrame findFormFrame(PageBrowser* browser, const std::function<bool(const QString&)>& holdsForm,
                        const FramePath& within)
{
    FormFrame found;
    if (!browser)
        return found;
    // One level at a time: the frames of the page before the frames inside them.
    QList<FramePath> level{within};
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
                if (const std::optional<QString> text = formText(frame, holdsForm)) {
                    found.document = frame;
                    found.pageText = *text;
                    return found;
                }
                inner.append(path);
            }
        }
        level = inner;
    }
    return found;
}

PickedFrame searchPickedFrame(PageBrowser* browser, const QString& frameBoxText,
                              const std::function<bool(const QString&)>& holdsForm)
{
    PickedFrame picked;
    picked.frameBoxText = frameBoxText;
    const int number = frameNumberOf(frameBoxText);
    if (!browser)
        return picked;
    const QList<FrameFacts> frames = framesOf(PageDocument(browser));
    picked.frameCount = int(frames.size());
    if (frames.isEmpty())
        return picked;
    if (number < 0 || number >= frames.size()) {
        picked.outcome = PickedFrame::Outcome::Missing;
        return picked;
    }
    if (!frames[number].sameOrigin) {
        picked.outcome = PickedFrame::Outcome::Foreign;
        picked.address = frames[number].address;
        return picked;
    }
    const PageDocument frame(browser, {number});
    if (const std::optional<QString> text = formText(frame, holdsForm)) {
        picked.outcome = PickedFrame::Outcome::Form;
        picked.document = frame;
        picked.pageText = *text;
        return picked;
    }
    // A frame built of frames itself: its form lies in one of them.
    const FormFrame inner = findFormFrame(browser, holdsForm, {number});
    if (inner.document) {
        picked.outcome = PickedFrame::Outcome::Form;
        picked.document = inner.document;
        picked.pageText = inner.pageText;
    } else if (!inner.foreignAddresses.isEmpty()) {
        picked.outcome = PickedFrame::Outcome::Foreign;
        picked.address = inner.foreignAddresses.constFirst();
    } else {
        picked.outcome = PickedFrame::Outcome::NoForm;
    }
    return picked;
}

QString pickedFrameMessage(const PickedFrame& picked, const PickedFrameFallBack& fallBack)
{
    const int number = frameNumberOf(picked.frameBoxText);
    const QString named = number >= 0 ? QString::number(number) : QStringLiteral("“%1”").arg(picked.frameBoxText);
    QString text;
    switch (picked.outcome) {
    case PickedFrame::Outcome::Missing:
        text = QStringLiteral("框架号%1所指的框架在本网页中不存在（本网页共有%2个框架，从0起编号）。")
                   .arg(named)
                   .arg(picked.frameCount);
        break;
    case PickedFrame::Outcome::Foreign:
        text = QStringLiteral("框架号%1所指的框架来自另一个网站：%2\r\n").arg(named, picked.address) + kOnlyOwnOrigin;
        break;
    case PickedFrame::Outcome::NoForm:
    case PickedFrame::Outcome::NoFrames:
    case PickedFrame::Outcome::Form:
        text = QStringLiteral("框架号%1所指的框架中没有可供录入的表单。").arg(named);
        break;
    }
    // A frame of another origin was named with what the user can do instead.
    if (!fallBack.noFormMessage.isEmpty() && picked.outcome == PickedFrame::Outcome::Foreign)
        return text;
    text += QStringLiteral("\r\n");
    if (!fallBack.noFormMessage.isEmpty())
        return text + fallBack.noFormMessage;
    if (fallBack.frameNumber >= 0 && fallBack.renumbered)
        return text + QStringLiteral("本次初始化的是框架%1中的表单，框架号已改为%1。").arg(fallBack.frameNumber);
    if (fallBack.frameNumber >= 0)
        return text + QStringLiteral("本次初始化的是框架%1中的表单。").arg(fallBack.frameNumber);
    return text + QStringLiteral("本次初始化的是网页本身的表单；如需填写框架中的表单，请更改框架号或重新拾取框架号后再初始化。");
}

int frameNumberOf(const QString& text)
{
    const double number = std::nearbyint(leadingNumber(text));
    return number >= 0 && number < kHighestFrameNumber ? int(number) : -1;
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
    return QStringLiteral("表单所在的框架来自另一个网站：%1\r\n").arg(address) + kOnlyOwnOrigin;
}

} // namespace ffill
