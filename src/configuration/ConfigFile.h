#pragma once
// The configuration file: the whole setup of one target page (addresses, the six element lists
// with their entries, the fill script, the worksheet columns the script takes and the external
// browser choice) as legacy text lines.
//
//   line 1      "hqvtzmorkeswadiln|" + used columns + "|" + external-browser digit (0 or 1)
//   line 2      selected address index (-1: none) + "@@" + every address followed by TAB
//   lines 3-8   the items of the six element lists, each followed by TAB
//   lines 9-14  the six entry arrays without their trailing empty element, each entry
//               followed by TAB, confirm marks included
//   line 15 on  one script row per line: ten cells, each followed by TAB; CR LF in the value
//               column is written as the four letters "CrLf"
//
// Every line, the last one included, ends in CR LF; the text is in the legacy code page
// (see common/LegacyText.h). Readers trim blanks (and only blanks) from lines 1 to 8 and take
// the entry and script lines as they are; "CrLf" anywhere in a script line is a line break.
#include <array>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ffill {

// The first line must contain this text (any position, exact case).
inline const QString kConfigSignature = QStringLiteral("hqvtzmorkeswadiln|");
// The lines before the script lines.
constexpr int kConfigHeaderLines = 14;
constexpr int kConfigListCount = 6;

struct ConfigFileData {
    QString usedColumns;
    bool externalBrowser = false;
    // The selected address (-1: none); a file without "@@" on line 2 names none.
    int addressIndex = -1;
    QStringList addresses;
    // Items of List1 ... List6.
    std::array<QStringList, kConfigListCount> items;
    // The joined entry copies of the six lists: every entry followed by TAB.
    std::array<QString, kConfigListCount> entryLines;
    // Script rows of ten cells each.
    QList<QStringList> scriptRows;

    bool operator==(const ConfigFileData& other) const;
};

struct ConfigFileReading {
    // Line 1 carries the signature; without it nothing else of the file is read.
    bool signatureFound = false;
    // The lines the file holds: a file that ends early restores only those.
    int lineCount = 0;
    ConfigFileData data;

    bool hasLine(int line) const { return line <= lineCount; }
};

QByteArray serializeConfigFile(const ConfigFileData& data);
ConfigFileReading parseConfigFile(const QByteArray& bytes);

// The joined copy of an entry array as the file stores it: every element but the trailing
// empty one, each followed by TAB (an array without elements gives an empty line).
QString entryLineOf(const QStringList& entries);

} // namespace ffill
