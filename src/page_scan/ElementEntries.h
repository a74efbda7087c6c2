#pragma once
// Element entries and list items of the six element lists.
//
// An entry is the text by which an element of the scanned page is found again: a key, "=" and a
// value ("id=email", "name=sex", or an ordinal key such as "input=3" for the fourth input tag).
// Once the element is confirmed into the fill script its entry in the array carries the confirm
// mark "=@@". Each list keeps its entries in a joined copy (every entry followed by TAB) from
// which the entry array is made; array index = the item's row in the list.
#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace ffill {

// The six kinds of form elements, numbered as their list boxes List1 ... List6.
enum class ElementKind { Text = 1, Radio = 2, Check = 3, Select = 4, Submit = 5, File = 6 };
constexpr int ElementKindCount = 6;
// 0-based position of a kind in per-kind arrays.
constexpr int kindIndex(ElementKind kind) { return static_cast<int>(kind) - 1; }

// Item labels of elements that have neither id nor name; the ordinal follows the label.
inline const QString LabelTextInput = QStringLiteral("单行文本框");
inline const QString LabelTextArea = QStringLiteral("多行文本框");
inline const QString LabelRadio = QStringLiteral("单选按钮");
inline const QString LabelCheckBox = QStringLiteral("复选按钮");
inline const QString LabelSelect = QStringLiteral("列表项");
inline const QString LabelSubmit = QStringLiteral("提交");
inline const QString LabelFile = QStringLiteral("文件域");

// Mark of a confirmed entry, and what a select confirmed twice (customised site 3) contains.
inline constexpr QLatin1String ConfirmMark("=@@");
inline constexpr QLatin1String DoubleConfirmMark("=@@@@");

// The key: the text before the first "=" (the whole text when it has none).
QString entryKey(const QString& entry);
// The second piece: between the first and the second "=", or to the end when there is only one
// "="; empty when the entry has no "=".
QString entrySecondPiece(const QString& entry);
// The look-up text of an id or name entry: between the first and the last "=" when those are
// different characters (a marked entry), otherwise all the text after the first "=".
QString entryLookupText(const QString& entry);
// The ordinal of an ordinal entry: the leading decimal digits of the second piece, 0 when there
// are none; a run beyond the int range reads as the largest int.
int entryOrdinal(const QString& entry);

// The list item the scan gives an element of that kind without id or name, keyed by `key`
// ("input", "textarea", "order", "button") at that ordinal: "单选按钮2", "多行文本框0".
QString ordinalItem(ElementKind kind, const QString& key, int ordinal);

// True when the entry carries the confirm mark anywhere.
bool isConfirmed(const QString& entry);
// True when a select was confirmed twice and takes no further row.
bool isConfirmedTwice(const QString& entry);
// The entry with the confirm mark appended.
QString withConfirmMark(const QString& entry);
// The entry without any mark: the text before its first "=@@" (unchanged when it has none).
QString withoutConfirmMark(const QString& entry);

// Joins entries into a joined copy: every entry followed by TAB.
QString joinEntries(const QStringList& entries);
// Makes the entry array from a joined copy: split at TAB, so k entries give k + 1 elements (the
// last one empty) and an empty copy gives no element at all.
QStringList splitEntries(const QString& joined);

} // namespace ffill
