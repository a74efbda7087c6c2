// The page side of the counting-group detections: the probe of a text field and the option
// lists of selects, always in the listed document (PageDocument), in either browser mode.
#include "fill_engine/MultiRecordFill.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>

#include "common/Dispatcher.h"
#include "common/ItemTexts.h"
#include "fill_engine/MultiRecordElements.h"
#include "fill_engine/PageFillCalls.h"
#include "fill_engine/RecordTemplateDetection.h"
#include "main_window/FFill.h"
#include "page_host/PageLocator.h"
#include "page_scan/ElementEntries.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

const QString kProbeText = QStringLiteral("00");

} // namespace

std::optional<QString> MultiRecordFill::DetectRecordTemplate(const QString&, QListWidget* list,
                                                             const QStringList& entries, const QString& name)
{
    const PageDocument document = w.PageDocument;
    PageFillRun& r = run();
    // The INPUT whose id or name is the key, else the TEXTAREA; the field gets its own value
    // back after the read, so the probe leaves the page as it found it.
    const ProbeFunction probe = [&](const QString& key) -> std::optional<QString> {
        const QJsonArray fields{Locator::byKey(QStringLiteral("INPUT"), key),
                                Locator::byKey(QStringLiteral("TEXTAREA"), key)};
        const JsResult answer = pagefill::call(r, document, QStringLiteral("probeValue"), {fields, kProbeText});
        if (!answer.ok)
            return std::nullopt;
        return answer.value.toString();
    };
    const QString range = w.MS->TextMatrix(w.MS->Row(), ColRange);
    const TemplateDetection detection =
        detectRecordTemplate(name, itemTexts(list), entries, range, w.TAscN->text(), probe);
    if (detection.confirmedGroup)
        Dispatcher::setText(w.TAscN, QString::number(*detection.confirmedGroup));
    return detection.recordTemplate;
}

void MultiRecordFill::DetectSelectCounterGroup(int row)
{
    const PageDocument document = w.PageDocument;
    PageFillRun& r = run();
    const QString keyType = w.MS->TextMatrix(row, ColKeyType);
    const QStringList items = itemTexts(w.List4);
    const OptionTextsFunction optionTexts = [&](int i) -> std::optional<QStringList> {
        const JsResult answer = pagefill::call(r, document, QStringLiteral("getOptions"),
                                               {multirecord::keyedElement(keyType, items.at(i), QStringLiteral("select"), w.SelectEntries.value(i))});
        if (!answer.ok)
            return std::nullopt;
        QStringList texts;
        for (const QJsonValue& option : answer.value.toArray())
            texts << option.toObject().value(QStringLiteral("text")).toString();
        return texts;
    };
    const std::optional<int> group =
        detectSelectCounterGroup(w.MS->TextMatrix(row, ColIdent), items, w.MS->TextMatrix(row, ColRange), optionTexts);
    if (group)
        Dispatcher::setText(w.TAscN, QString::number(*group));
}

} // namespace ffill
