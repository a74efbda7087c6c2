#include "script_editor/ScriptRows.h"

namespace ffill {

QString kindWord(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Text: return KindText;
    case ElementKind::Radio: return KindRadio;
    case ElementKind::Check: return KindCheck;
    case ElementKind::Select: return KindSelect;
    case ElementKind::Submit: return KindSubmit;
    case ElementKind::File: return KindFile;
    }
    return QString();
}

bool kindOfWord(const QString& word, ElementKind* kind)
{
    for (int k = 1; k <= ElementKindCount; ++k) {
        if (kindWord(ElementKind(k)) == word) {
            if (kind)
                *kind = ElementKind(k);
            return true;
        }
    }
    return false;
}

QString scriptCellText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t')) {
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator
                   || c == QChar::LineSeparator) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString joinScriptCells(const QStringList& cells)
{
    QStringList clean;
    clean.reserve(cells.size());
    for (const QString& cell : cells)
        clean << scriptCellText(cell);
    return clean.join(QLatin1Char('\t'));
}

QString familyKey(const QString& ident)
{
    qsizetype start = 0;
    while (start < ident.size() && !(ident[start] >= QLatin1Char('0') && ident[start] <= QLatin1Char('9')))
        ++start;
    qsizetype end = start;
    while (end < ident.size() && ident[end] >= QLatin1Char('0') && ident[end] <= QLatin1Char('9'))
        ++end;
    return ident.left(start) + ident.mid(end);
}

namespace {
bool isIdOrName(const QString& key)
{
    return key == QLatin1String("id") || key == QLatin1String("name");
}
} // namespace

QStringList elementRowCells(ElementKind kind, const QString& key, const QString& value,
                            const QString& column, const QString& valueCell,
                            const QString& allMark, const QString& range, int itemIndex,
                            const QString& groupOrdinal)
{
    QStringList cells{kindWord(kind), key};
    if (isIdOrName(key))
        cells << value << QString();
    else
        cells << QString() << value;
    cells << column << valueCell << (kind == ElementKind::File ? QString() : allMark) << range
          << QString::number(itemIndex);
    if (kind == ElementKind::Check)
        cells << groupOrdinal;
    return cells;
}

QStringList submitRowCells(int site, int siteParam, const QString& key, const QString& value,
                           int linkOrdinal)
{
    if (site == 7 && siteParam == 0)
        return {KindSubmit, QStringLiteral("A"), QString(), QString::number(linkOrdinal)};
    if (site == 7)
        return {KindSubmit, QString()};
    if (isIdOrName(key))
        return {KindSubmit, key, value};
    return {KindSubmit, key, QString(), value};
}

int stagVolPosition(const QStringList& items, int selectedIndex)
{
    int n = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == QLatin1String("stag_vol"))
            ++n;
        if (i >= selectedIndex)
            break;
    }
    return n;
}

} // namespace ffill
