// The editing panel beside the element lists: whenever a list takes the focus it sets the
// panel up for its element kind - what the kind uses is enabled, the rest disabled, the
// ordinal box and the option boxes reset, and the ordinal spinner bounded by the number of
// elements of the kind's tags on the page.
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "main_window/ControlTag.h"
#include "main_window/FFill.h"
#include "main_window/UpDown.h"
#include "page_scan/PageScan.h"

namespace ffill {

namespace {

// What one list enables; `confirm` unset leaves CmdConfirm as it is.
struct PanelSetup {
    QStringList countedTags;
    bool testValue = false;
    bool options = false;
    std::optional<bool> confirm = false;
    bool applyToAll = false;
    bool multiRecord = false;
    bool captcha = false;
};

// The number of elements of the tags in the document; nothing when a count cannot be read.
std::optional<int> tagCount(const PageDocument& document, const QStringList& tags)
{
    int total = 0;
    for (const QString& tagName : tags) {
        const JsResult count = document.call(QStringLiteral("tagCount"), QJsonArray{tagName});
        if (!count.ok)
            return std::nullopt;
        total += count.value.toInt();
    }
    return total;
}

// The steps every list runs when it takes the focus; `textList` marks List1, the only list
// that always sets ChAll's enabled state.
void setUpPanel(FFill& w, const PanelSetup& setup, bool textList)
{
    Dispatcher::setText(w.TNum, QStringLiteral("-1"));
    // Without a page document the spinner keeps its maximum.
    if (const std::optional<int> count = tagCount(w.PageDocument, setup.countedTags))
        w.UpDown1->setMax(*count - 1);

    w.TTest->setEnabled(setup.testValue);
    w.CmbList->setEnabled(setup.options);
    if (setup.confirm)
        w.CmdConfirm->setEnabled(*setup.confirm);

    // A script with multi-record rows keeps ChAll's tick (and, on the other lists, its state).
    const bool multiRecordScript = !tag(w.ChMul).isEmpty();
    if (!multiRecordScript)
        Dispatcher::setChecked(w.ChAll, false);
    if (textList || !multiRecordScript)
        w.ChAll->setEnabled(setup.applyToAll);

    Dispatcher::setChecked(w.ChMul, false);
    w.ChMul->setEnabled(setup.multiRecord);
    Dispatcher::setChecked(w.ChCode, false);
    w.ChCode->setEnabled(setup.captcha);
}

const QStringList kInputs = {QStringLiteral("INPUT")};

} // namespace

void PageScan::List1_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = {QStringLiteral("INPUT"), QStringLiteral("TEXTAREA")};
    setup.testValue = true;
    setup.multiRecord = true;
    setup.captcha = true;
    setUpPanel(w, setup, true);
    Dispatcher::setText(w.TTest, QStringLiteral("测试值"));
}

void PageScan::List2_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = kInputs;
    setup.applyToAll = true;
    setUpPanel(w, setup, false);
}

void PageScan::List3_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = kInputs;
    setup.applyToAll = true;
    setUpPanel(w, setup, false);
}

void PageScan::List4_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = {QStringLiteral("SELECT")};
    setup.options = true;
    setup.confirm.reset();
    setup.applyToAll = true;
    setUpPanel(w, setup, false);
}

void PageScan::List5_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = kInputs;
    setUpPanel(w, setup, false);
}

void PageScan::List6_GotFocus()
{
    PanelSetup setup;
    setup.countedTags = kInputs;
    setUpPanel(w, setup, false);
    w.CmdFile->setEnabled(true);
    // The program's own sample page stands in until a file is chosen.
    Dispatcher::setText(w.TTest, w.AppPath + QStringLiteral("/Index.html"));
}

} // namespace ffill
