#include "fill_engine/RecordTemplateDetection.h"

#include "fill_engine/RecordTemplate.h"
#include "page_scan/ElementEntries.h"

namespace ffill {

namespace {

const QString kProbeText = QStringLiteral("00");

// The first item equal to `text` from index `from` on; -1 when there is none.
int firstItem(const QStringList& items, const QString& text, int from = 0)
{
    for (int i = qMax(from, 0); i < items.size(); ++i) {
        if (items.at(i) == text)
            return i;
    }
    return -1;
}

} // namespace

TemplateDetection detectRecordTemplate(const QString& name, const QStringList& items, const QStringList& entries,
                                       const QString& rangeText, const QString& positionText,
                                       const ProbeFunction& probe)
{
    TemplateDetection detection;
    const QList<DigitGroup> groups = digitGroups(name);
    const std::optional<RecordRange> range = parseRecordRange(rangeText);
    if (groups.isEmpty() || !range)
        return detection;

    bool probed = false;
    for (int g = int(groups.size()) - 1; g >= 0 && !detection.confirmedGroup; --g) {
        const QString trial = templateAt(name, groups.at(g));
        const std::optional<qint64> neighbour = neighbourNumber(groups.at(g).text, range->lastText);
        for (qint64 record = range->first; record <= range->last && neighbour; ++record) {
            // Only the first item with the record's name is examined.
            const int candidate = firstItem(items, withRecordOnce(trial, record));
            if (candidate < 0)
                continue;
            // The neighbour must stand after the record's item in the list.
            const int next = firstItem(items, withRecordOnce(trial, *neighbour), candidate + 1);
            if (next < 0 || next >= entries.size())
                continue;
            probed = true;
            const std::optional<QString> readBack = probe ? probe(entryLookupText(entries.at(next))) : std::nullopt;
            if (readBack == kProbeText) {
                detection.confirmedGroup = g + 1;
                break;
            }
        }
    }

    std::optional<int> index = detection.confirmedGroup ? std::optional<int>(*detection.confirmedGroup - 1)
                                                        : groupIndexOf(positionText);
    if (!index || *index < 0 || *index >= groups.size()) {
        // A box that names no group of the name: after a probe the left-most group counts.
        if (!probed)
            return detection;
        index = 0;
    }
    detection.recordTemplate = templateAt(name, groups.at(*index));
    return detection;
}

std::optional<int> detectSelectCounterGroup(const QString& ident, const QStringList& items, const QString& rangeText,
                                            const OptionTextsFunction& optionTexts)
{
    const QList<DigitGroup> groups = digitGroups(ident);
    const std::optional<RecordRange> range = parseRecordRange(rangeText);
    if (groups.isEmpty() || !range || !optionTexts)
        return std::nullopt;
    // The row's own select is the first item with the row's own name; read once, when a
    // neighbour needs it.
    const int own = firstItem(items, ident);
    std::optional<std::optional<QStringList>> ownOptions;
    for (int g = int(groups.size()) - 1; g >= 0; --g) {
        const std::optional<qint64> neighbour = neighbourNumber(groups.at(g).text, range->lastText);
        if (!neighbour)
            continue;
        const QString neighbourName = withRecordOnce(templateAt(ident, groups.at(g)), *neighbour);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) != neighbourName)
                continue;
            const std::optional<QStringList> theirs = optionTexts(i);
            if (!theirs)
                continue;
            if (!ownOptions)
                ownOptions = own >= 0 ? optionTexts(own) : std::nullopt;
            if (*ownOptions && **ownOptions == *theirs)
                return g + 1;
        }
    }
    return std::nullopt;
}

} // namespace ffill
