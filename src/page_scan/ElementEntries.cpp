#include "page_scan/ElementEntries.h"

#include <climits>

#include "common/LegacyText.h"

namespace ffill {

QString entryKey(const QString& entry)
{
    const qsizetype first = entry.indexOf(QLatin1Char('='));
    return first < 0 ? entry : entry.left(first);
}

QString entrySecondPiece(const QString& entry)
{
    const qsizetype first = entry.indexOf(QLatin1Char('='));
    if (first < 0)
        return {};
    const qsizetype second = entry.indexOf(QLatin1Char('='), first + 1);
    return second < 0 ? entry.mid(first + 1) : entry.mid(first + 1, second - first - 1);
}

QString entryLookupText(const QString& entry)
{
    const qsizetype first = entry.indexOf(QLatin1Char('='));
    if (first < 0)
        return {};
    const qsizetype last = entry.lastIndexOf(QLatin1Char('='));
    return last != first ? entry.mid(first + 1, last - first - 1) : entry.mid(first + 1);
}

int entryOrdinal(const QString& entry)
{
    const QString piece = entrySecondPiece(entry);
    long long value = 0;
    for (const QChar c : piece) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

QString ordinalItem(ElementKind kind, const QString& key, int ordinal)
{
    QString label;
    if (key == QLatin1String("textarea"))
        label = LabelTextArea;
    else if (key == QLatin1String("order") || kind == ElementKind::Select)
        label = LabelSelect;
    else if (key == QLatin1String("button") || kind == ElementKind::Submit)
        label = LabelSubmit;
    else if (kind == ElementKind::Radio)
        label = LabelRadio;
    else if (kind == ElementKind::Check)
        label = LabelCheckBox;
    else if (kind == ElementKind::File)
        label = LabelFile;
    else
        label = LabelTextInput;
    return label + QString::number(ordinal);
}

bool isConfirmed(const QString& entry) { return entry.contains(ConfirmMark); }

bool isConfirmedTwice(const QString& entry) { return entry.contains(DoubleConfirmMark); }

QString withConfirmMark(const QString& entry) { return entry + ConfirmMark; }

QString withoutConfirmMark(const QString& entry)
{
    const qsizetype mark = entry.indexOf(ConfirmMark);
    return mark < 0 ? entry : entry.left(mark);
}

QString joinEntries(const QStringList& entries)
{
    QString joined;
    for (const QString& entry : entries) {
        joined += entry;
        joined += QLatin1Char('\t');
    }
    return joined;
}

QStringList splitEntries(const QString& joined)
{
    return splitLegacy(joined, QStringLiteral("\t"));
}

} // namespace ffill
