#pragma once
// Which digit group of an element name counts the records, found against the live page.
//
// Text fields: for each digit group, right-most first, the name of a record of the row's range
// and the name of its neighbouring record are looked up in the element list, and "00" is
// written into the neighbour's field and read back (the probe). The first group whose probe
// reads "00" counts the records.
//
// Selects: for each digit group, right-most first, the option list of the neighbouring
// record's select is compared with that of the row's own select. The first group whose lists
// are equal counts the records.
//
// The page work is handed in as functions, so the search itself is plain logic.
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

namespace ffill {

// Writes "00" into the field that the entry key names, reads the value back and puts the
// field's earlier value back. Nothing when no field took the write.
using ProbeFunction = std::function<std::optional<QString>(const QString& key)>;

struct TemplateDetection {
    // The record template; nothing when the name has no usable digit group.
    std::optional<QString> recordTemplate;
    // The 1-based position of the group a probe confirmed (to be written into the position
    // box); nothing when no probe confirmed one.
    std::optional<int> confirmedGroup;
};

// name: the row's element name (ColIdent); items and entries: the text-field list and its
// entries, index for index; rangeText: the row's ColRange; positionText: the text of the
// group-position box, used when no group is confirmed.
//
// Without a confirmation the template comes from the group the box names. When that names no
// group of the name, the template comes from the left-most group once a probe has been made,
// and there is none when no probe was made (the name has no digits, or no record of the range
// is listed with its neighbour after it).
TemplateDetection detectRecordTemplate(const QString& name, const QStringList& items, const QStringList& entries,
                                       const QString& rangeText, const QString& positionText,
                                       const ProbeFunction& probe);

// The option texts of the select of list item `itemIndex`; nothing when it cannot be read.
using OptionTextsFunction = std::function<std::optional<QStringList>(int itemIndex)>;

// ident: the select row's ColIdent; items: the select list; rangeText: the row's ColRange.
// Answers the 1-based position of the counting group, or nothing when no group qualifies
// (the name has no digits, the row's own select is not listed or cannot be read, or no
// neighbour has the same options).
std::optional<int> detectSelectCounterGroup(const QString& ident, const QStringList& items, const QString& rangeText,
                                            const OptionTextsFunction& optionTexts);

} // namespace ffill
