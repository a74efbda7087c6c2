// The submit of the provincial volunteer site (customised site 3) in the embedded browser: in
// place of the script's submit row it makes sure that the record's user name is free on the
// site (trying replacement names when it is taken), writes the name the page holds back into
// the workbook, presses the page's submit input while the key helper runs, watches for the
// site's answer that the ID number was used before, and has the page initialised again.
#include <functional>
#include <optional>

#include <QCheckBox>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/KeyHelper.h"
#include "fill_engine/Submit.h"
#include "fill_engine/UserNameCandidate.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"

namespace ffill {

namespace {

using Locator::byId;
using Locator::byTag;

const QString kUserNameField = QStringLiteral("username");
// The site's link that checks whether the name is free: the fifth link of the page.
constexpr int kAvailabilityLink = 4;
constexpr int kNameTries = 10;
// Only elements with a shorter inner HTML count as the site's answers.
constexpr int kAnswerHtmlLimit = 200;
const QString kAnswerMark = QStringLiteral("可用");
const QString kNameFree = QStringLiteral("用户名可用");
const QString kIdUsedBefore = QStringLiteral("不可重复使用");
const QString kIdUsedStatus = QStringLiteral("状态：身份证重复使用，失败！");
constexpr qint64 kPauseAfterSubmitSeconds = 5;

// The first element of the document whose inner HTML is short and holds `text`; its inner
// HTML, or nothing when there is none.
std::optional<QString> firstAnswer(const PageDocument& document, const QString& text)
{
    const JsResult found = document.call(QStringLiteral("elementsByHtml"),
                                         {QStringLiteral("*"), QJsonArray{text}, kAnswerHtmlLimit});
    if (!found.ok || found.value.toArray().isEmpty())
        return std::nullopt;
    return found.value.toArray().first().toObject().value(QStringLiteral("innerHTML")).toString();
}

// Writes the user name into the record's cell of the user-name column whenever that changes
// the cell, as a result that is kept on the disk, so the name used on the site is never lost.
void writeUserName(FFill& w, const QString& name, bool replaced)
{
    if (!w.XlsBook || !w.XlsBook->isOpen())
        return;
    bool read = false;
    const QString before = w.XlsBook->readCellText(w.CurRecordRow, w.UserNameColumn, &read);
    if (replaced || !read || before != name)
        writeResultCell(w, w.CurRecordRow, w.UserNameColumn, name);
}

// A. The user name: accepted by the site, or the tenth candidate.
void settleUserName(FFill& w)
{
    const PageDocument top(w.PageBrowser);
    const QJsonObject field = byId(kUserNameField);
    const JsResult start = top.call(QStringLiteral("getValue"), {field});
    const JsResult links = w.PageDocument.call(QStringLiteral("tagCount"), {QStringLiteral("A")});
    // Without the name field or the availability link the name cannot be checked: the record
    // keeps its name and the submit goes on.
    if (!start.ok || !links.ok || links.value.toInt() <= kAvailabilityLink)
        return;
    const QString startingName = start.value.toString();
    QString candidate = startingName;
    for (int tries = 0; tries < kNameTries; ++tries) {
        top.call(QStringLiteral("setValue"), {field, candidate});
        w.PageDocument.call(QStringLiteral("click"), {byTag(QStringLiteral("A"), kAvailabilityLink)});
        // The page's answer to the click arrives with the events that follow it.
        WaitSeconds(0);
        const std::optional<QString> answer = firstAnswer(w.PageDocument, kAnswerMark);
        if (answer && answer->contains(kNameFree))
            break;
        candidate = userNameCandidateNow(startingName);
        WaitSeconds(0);
    }
    const JsResult used = top.call(QStringLiteral("getValue"), {field});
    if (used.ok)
        writeUserName(w, used.value.toString(), candidate != startingName);
}

// B. The page's first submit input, clicked while the key helper runs; `watch` runs just
// before the click.
void submitWithKeyHelper(FFill& w, const std::function<void()>& watch)
{
    const JsResult inputs = w.PageDocument.call(QStringLiteral("elementsOfTag"), {QStringLiteral("INPUT")});
    if (!inputs.ok)
        return;
    int submit = -1;
    for (const QJsonValue& input : inputs.value.toArray()) {
        const QJsonObject o = input.toObject();
        if (o.value(QStringLiteral("type")).toString().toLower() == QLatin1String("submit")) {
            submit = o.value(QStringLiteral("index")).toInt();
            break;
        }
    }
    if (submit < 0)
        return;

    provideKeyHelper(w.AppPath, w.UserDir);
    startKeyHelper(w.UserDir);
    WaitSeconds(0.2);
    watch();
    w.PageDocument.call(QStringLiteral("click"), {byTag(QStringLiteral("INPUT"), submit)});
    WaitSeconds(1);
    endKeyHelper(w.UserDir);
    WaitSeconds(1);

    if (firstAnswer(w.PageDocument, kIdUsedBefore)) {
        if (w.PageBrowser)
            w.PageBrowser->goBack();
        w.LS->setText(kIdUsedStatus);
        WaitSeconds(1);
    }
    // Five whole seconds of the calendar clock, whatever the answer.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    while (!shutdownRequested() && QDateTime::currentSecsSinceEpoch() - start < kPauseAfterSubmitSeconds)
        WaitSeconds(0.1);
}

// C. The page initialised again; the run's flag and the auto-submit box survive it.
void initialiseAgain(FFill& w)
{
    const bool filling = w.FillRunning;
    const bool autoSubmit = w.ChAuto->isChecked();
    Dispatcher::press(w.CmdInit);
    w.FillRunning = filling;
    Dispatcher::setChecked(w.ChAuto, autoSubmit);
}

} // namespace

void SubmitCommand::runSiteSubmitSteps(int* loadsBefore)
{
    settleUserName(w);
    // The name check's own requests are not the record's: the watch begins at the submit.
    const auto watch = [&] {
        if (w.PageBrowser)
            *loadsBefore = w.PageBrowser->loadsStarted();
        watchAndMarkSent(w.PageDocument);
    };
    submitWithKeyHelper(w, watch);
    initialiseAgain(w);
}

} // namespace ffill
