#include "main_window/FrameChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/LegacyText.h"
#include "common/MessageService.h"
#include "common/UserSettings.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_scan/FormFrameSearch.h"
#include "sites/SiteIndex.h"

namespace ffill {

namespace {
const QString kNoFrames = QStringLiteral("本网页不是多框架结构！");
const QString kMarkerNotFound =
    QStringLiteral("您所指定的标志性文字在本框架下未找到，请更改框架编号或者更改标志性文字后再重新拾取！");
} // namespace

FrameChoice::FrameChoice(FFill& window) : QObject(&window), w(window)
{
    Dispatcher::connectClick(w.CmdGetFrame, [this](Origin) { CmdGetFrame_Click(); });
    w.TToken->installEventFilter(this);
}

bool FrameChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w.TToken && event->type() == QEvent::FocusOut)
        TToken_Validate();
    return QObject::eventFilter(watched, event);
}

void FrameChoice::TToken_Validate()
{
    if (trimBlanks(w.TToken->text()).isEmpty())
        Dispatcher::setText(w.TToken, w.windowTitle());
}

bool FrameChoice::frameHoldsMarker(int frameIndex, const QString& marker) const
{
    if (frameIndex < 0)
        return false;
    const PageDocument frame(w.PageBrowser, {frameIndex});
    // The page text is lower-cased, the marker is not: a marker with capitals is found only
    // in a short element.
    const JsResult html = frame.call(QStringLiteral("documentHtml"));
    if (html.ok && html.value.toString().toLower().contains(marker))
        return true;
    const JsResult elements =
        frame.call(QStringLiteral("elementsByHtml"), {QStringLiteral("*"), QJsonArray{marker}, kMarkerElementLimit});
    return elements.ok && !elements.value.toArray().isEmpty();
}

void FrameChoice::CmdGetFrame_Click()
{
    const int site = w.CmbCustm->currentIndex();
    if (site == kProvincialVolunteerSite) {
        Messages::beep();
        return;
    }
    const JsResult frames = PageDocument(w.PageBrowser).call(QStringLiteral("frameCount"));
    if (frames.ok)
        w.UpDF->setMax(frames.value.toInt() - 1);
    if (site == kFrameLoginSite) {
        Messages::beep();
        return;
    }
    if (frames.ok && frames.value.toInt() <= 0) {
        Messages::show(kNoFrames, MsgIcon::Information);
        Dispatcher::setChecked(w.ChFrames, false);
        return;
    }
    // A page whose frames cannot be counted has no frame to confirm either.
    const int index = frameNumberOf(w.TFrames->text());
    // A frame of another origin cannot be read by the page's script, nor filled.
    if (const std::optional<QString> foreign = foreignFrameAddress(PageDocument(w.PageBrowser), index)) {
        Messages::show(foreignFrameMessage(*foreign), MsgIcon::Exclamation);
        return;
    }
    if (frames.ok && frameHoldsMarker(index, w.TToken->text())) {
        UserSettings::write(QStringLiteral("FrameN"), w.TFrames->text());
        return;
    }
    Messages::show(kMarkerNotFound, MsgIcon::Exclamation);
}

} // namespace ffill
