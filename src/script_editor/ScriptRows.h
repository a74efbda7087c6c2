#pragma once
// Plain rules for the cells of script rows, used by the confirmation and the grid editing.
#include <QString>
#include <QStringList>

#include "page_scan/ElementEntries.h"

namespace ffill {

// The kind words of column 0.
inline const QString KindText = QStringLiteral("文本域");
inline const QString KindRadio = QStringLiteral("单选项");
inline const QString KindCheck = QStringLiteral("复选项");
inline const QString KindSelect = QStringLiteral("列表项");
inline const QString KindSubmit = QStringLiteral("提交/登录");
inline const QString KindFile = QStringLiteral("文件域");
// The mark of a fixed value in column 6.
inline const QString AllMarkYes = QStringLiteral("是");

QString kindWord(ElementKind kind);
// The kind a word of column 0 names; false when it names none.
bool kindOfWord(const QString& word, ElementKind* kind);

// A text as a script cell holds it: no TAB (it would split the row: each becomes a blank) and
// every line break as CR LF (a lone LF, a lone CR and the paragraph separator included).
QString scriptCellText(const QString& text);
// Joins cells into the TAB-joined text of one row, each cell made a proper cell text first.
QString joinScriptCells(const QStringList& cells);

// The family of a multi-record element: its id or name with the first run of decimal digits
// removed ("score1" and "score2" are one family, "a1b2" and "a1b3" are not).
QString familyKey(const QString& ident);

// The cells of a kind's row (not the submit row): kind word; "id"/"name" entries give key,
// value and an empty ordinal, other keys key, an empty ident and the value; then column,
// value cell, all-mark, range and the item index; a check-box row also its group ordinal.
QStringList elementRowCells(ElementKind kind, const QString& key, const QString& value,
                            const QString& column, const QString& valueCell,
                            const QString& allMark, const QString& range, int itemIndex,
                            const QString& groupOrdinal = QString());

// The submit row. On customised site 7 with parameter 0 it names the registration link by its
// position among the page's links; on site 7 with another parameter it is the kind word and an
// empty cell; elsewhere it is built from the entry's key and value.
QStringList submitRowCells(int site, int siteParam, const QString& key, const QString& value,
                           int linkOrdinal);

// The position of the selected "stag_vol" item among the list's items that read exactly
// "stag_vol", counted from 0 up to the selected item (-1 when none comes before it).
int stagVolPosition(const QStringList& items, int selectedIndex);

} // namespace ffill
