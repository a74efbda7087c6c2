#include "configuration/ConfigFile.h"

#include "common/LegacyText.h"
#include "page_scan/ElementEntries.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kAddressMark = QStringLiteral("@@");
const QString kCrLf = QStringLiteral("\r\n");
const QString kCrLfWord = QStringLiteral("CrLf");

// Every piece followed by TAB, as the joined entry copies are made.
QString tabTerminated(const QStringList& pieces)
{
    return joinEntries(pieces);
}

// A trimmed line split at TAB without the piece after the last TAB (or, on a line that does
// not end in TAB, without its last piece all the same).
QStringList tabTerminatedPieces(const QString& line)
{
    QStringList pieces = splitLegacy(trimBlanks(line), kTab);
    if (!pieces.isEmpty())
        pieces.removeLast();
    return pieces;
}

QStringList tenCells(QStringList cells)
{
    while (cells.size() < kScriptColumns)
        cells << QString();
    return cells.mid(0, kScriptColumns);
}

void readHeader(const QString& line, ConfigFileReading& reading)
{
    const QString header = trimBlanks(line);
    const qsizetype at = header.indexOf(kConfigSignature);
    if (at < 0)
        return;
    reading.signatureFound = true;
    // The used columns end two characters before the line: "|" and the digit.
    const QString rest = header.mid(at + kConfigSignature.size());
    if (rest.size() >= 2)
        reading.data.usedColumns = rest.left(rest.size() - 2);
    reading.data.externalBrowser = header.endsWith(QLatin1Char('1'));
}

void readAddresses(const QString& line, ConfigFileData& data)
{
    const QString trimmed = trimBlanks(line);
    QStringList addresses = tabTerminatedPieces(trimmed);
    const qsizetype mark = trimmed.indexOf(kAddressMark);
    if (mark >= 0 && !trimmed.left(mark).contains(QLatin1Char('\t'))) {
        const double index = leadingNumber(trimmed.left(mark));
        data.addressIndex = index >= 0 && index < 1e9 ? int(index) : -1;
        if (!addresses.isEmpty())
            addresses[0] = addresses[0].mid(mark + kAddressMark.size());
    }
    data.addresses = addresses;
}

} // namespace

bool ConfigFileData::operator==(const ConfigFileData& other) const
{
    return usedColumns == other.usedColumns && externalBrowser == other.externalBrowser
        && addressIndex == other.addressIndex && addresses == other.addresses && items == other.items
        && entryLines == other.entryLines && scriptRows == other.scriptRows;
}

QString entryLineOf(const QStringList& entries)
{
    QStringList stored = entries;
    if (!stored.isEmpty() && stored.constLast().isEmpty())
        stored.removeLast();
    return tabTerminated(stored);
}

QByteArray serializeConfigFile(const ConfigFileData& data)
{
    QStringList lines;
    lines << kConfigSignature + data.usedColumns + QLatin1Char('|')
            + QLatin1Char(data.externalBrowser ? '1' : '0');
    lines << QString::number(data.addressIndex) + kAddressMark + tabTerminated(data.addresses);
    for (const QStringList& items : data.items)
        lines << tabTerminated(items);
    for (const QString& entryLine : data.entryLines)
        lines << entryLine;
    for (const QStringList& row : data.scriptRows) {
        QStringList cells = tenCells(row);
        cells[ColValue].replace(kCrLf, kCrLfWord);
        lines << tabTerminated(cells);
    }
    return encodeLegacyLines(lines);
}

ConfigFileReading parseConfigFile(const QByteArray& bytes)
{
    ConfigFileReading reading;
    const QStringList lines = splitLegacyLines(decodeLegacyText(bytes));
    reading.lineCount = int(lines.size());
    if (lines.isEmpty())
        return reading;
    readHeader(lines.at(0), reading);
    if (!reading.signatureFound)
        return reading;

    ConfigFileData& data = reading.data;
    if (lines.size() >= 2)
        readAddresses(lines.at(1), data);
    for (int k = 0; k < kConfigListCount; ++k) {
        const int itemLine = 2 + k;
        const int entryLine = 2 + kConfigListCount + k;
        if (itemLine < lines.size())
            data.items[k] = tabTerminatedPieces(lines.at(itemLine));
        if (entryLine < lines.size())
            data.entryLines[k] = lines.at(entryLine);
    }
    for (qsizetype i = kConfigHeaderLines; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // An empty line holds no script row (the writer always writes ten TABs).
        if (line.isEmpty())
            continue;
        line.replace(kCrLfWord, kCrLf);
        data.scriptRows << tenCells(line.split(QLatin1Char('\t')));
    }
    return reading;
}

} // namespace ffill
