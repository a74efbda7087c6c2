// The steps of a fill pass that belong to customised sites.
#include <QCheckBox>

#include "fill_engine/FillRun.h"
#include "fill_engine/PageFill.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "sites/VolunteerResults.h"

namespace ffill {

namespace {
// Three runs through the rows that leave the same login name on the page skip the record.
constexpr qint16 kStuckRuns = 3;
}

bool FillRun::takeRecordThatFailedItsChecks()
{
    // A record whose values failed the try-fill's checks (its reason in FailReason) is never
    // filled or submitted: the rows after its bad value still hold the previous record's
    // values. It is recorded as failed - status, failed-records list, count - and passed over.
    if (w.FailReason.isEmpty())
        return false;
    recordVolunteerFailure(w, w.FailReason);
    ++w.CurRecordRow;
    return true;
}

void FillRun::closeFailedRecordsList()
{
    closeVolunteerFailedList(w);
}

void FillRun::stuckPageCheck()
{
    if (!w.PageBrowser)
        return;
    const JsResult name =
        PageDocument(w.PageBrowser).call(QStringLiteral("getValue"), {Locator::byId(QStringLiteral("login_name"))});
    // A value that cannot be read counts as a new one (the stored value stays).
    if (!name.ok || name.value.toString() != w.LastLoginName) {
        if (name.ok)
            w.LastLoginName = name.value.toString();
        w.SameLoginCount = 0;
        return;
    }
    if (++w.SameLoginCount < kStuckRuns)
        return;
    // The page keeps the same person: that record is skipped and the next one loaded.
    w.SameLoginCount = 0;
    ++w.CurRecordRow;
    pressTryFill();
}

void FillRun::confirmPasswordSteps()
{
    if (!w.PageBrowser)
        return;
    const PageDocument top(w.PageBrowser);
    const QJsonObject confirm = Locator::byId(QStringLiteral("Confirm"));
    // The click ticks the box and runs its handler once: the box is cleared without events first.
    top.call(QStringLiteral("setProperty"), {confirm, QStringLiteral("checked"), false});
    top.call(QStringLiteral("click"), {confirm});
    const JsResult password = top.call(QStringLiteral("getValue"), {Locator::byId(QStringLiteral("userPasswordOnce"))});
    if (password.ok)
        top.call(QStringLiteral("setValue"), {Locator::byId(QStringLiteral("passWordAgain")), password.value});
}

} // namespace ffill
