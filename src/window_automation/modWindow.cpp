#include "window_automation/modWindow.h"

#include <QStringList>

#include "common/LegacyText.h"
#include "common/VbRegex.h"
#include "window_automation/AutomationError.h"
#include "window_automation/X11Windows.h"

namespace ffill {
namespace {

const QString tab = QStringLiteral("\t");
const QString lineEnd = QStringLiteral("\r\n");

QString cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

// A line end inside a window's text would start a false dump line: CR LF, a lone CR and a
// lone LF each become one blank.
QString onOneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

VbRegex compiledPattern(const QString& pattern)
{
    VbRegex regex(pattern, true, true, true);
    if (!regex.isValid())
        throw AutomationError("Syntax error in regular expression: " + regex.errorString().toStdString());
    return regex;
}

} // namespace

QString ControlsInfo(WindowHandle window, bool writeFile)
{
    QString className = windowClass(window);
    className.remove(QChar(0));
    className.remove(QLatin1Char(' '));
    QString text = windowText(window);
    text.remove(QChar(0));
    QString dump = QString::number(window) + tab + QStringLiteral("0") + tab + className + tab + text + lineEnd;

    const QList<WindowHandle> windows = window == 0 ? topLevelWindows() : descendantWindows(window);
    for (WindowHandle descendant : windows)
        EnumChildProc(descendant, dump);

    if (writeFile)
        WriteTextFile(QStringLiteral("controls.txt"), dump, true);
    return dump;
}

void EnumChildProc(WindowHandle window, QString& dump)
{
    dump += QString::number(window) + tab + QStringLiteral("0") + tab + cutAtNul(windowClass(window)) + tab
        + onOneLine(cutAtNul(windowText(window))) + lineEnd;
}

QString RegexReplace(const QString& source, const QString& pattern, const QString& replacement)
{
    return compiledPattern(pattern).replace(source, replacement);
}

bool RegexTest(const QString& source, const QString& pattern)
{
    return compiledPattern(pattern).test(source);
}

bool WriteTextFile(const QString& fileName, const QString& text, bool overwrite)
{
    return writeLegacyLines(fileName, QStringList{text}, !overwrite);
}

} // namespace ffill
