// Title searches, control look-ups, texts and the call records of clsWindow.
#include "window_automation/clsWindow.h"

#include <QDateTime>

#include "common/LegacyText.h"
#include "common/VbRegex.h"
#include "window_automation/AutomationError.h"
#include "window_automation/X11Windows.h"
#include "window_automation/modWindow.h"

namespace ffill {
namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul >= 0 ? text.left(nul) : text;
}

bool noProcessGiven(const QVariant& checkPid)
{
    return !checkPid.isValid() || checkPid.isNull() || checkPid.toString().isEmpty();
}

bool sameProcess(const QVariant& checkPid, int pid)
{
    bool ok = false;
    const qlonglong wanted = checkPid.toString().trimmed().toLongLong(&ok);
    return ok && wanted == pid;
}

// The fields of the dump lines: handle and class, or handle and text.
const QString classField = QStringLiteral(R"(^(\d+)\s+\d+\s+([^\s]*?)\s[^\r\n]*?$)");
const QString textField = QStringLiteral(R"(^(\d+)\s+\d+\s+[^\s]*?\s([^\r\n]*?)$)");

} // namespace

// --- title searches --------------------------------------------------------------------------

WindowHandle clsWindow::GetWindowHwndByTitle(const QString& strTitle, int intWaitSeconds)
{
    MainHwnd = 0;
    debugRecord(QStringLiteral(" 函数GetWindowHwndByTitle被调用\r\n参数为 strTitle：") + strTitle
                + QStringLiteral("\t intWaitSeconds：") + QString::number(intWaitSeconds));
    qint64 elapsedMs = 0;
    while (true) {
        for (WindowHandle window : topLevelWindows()) {
            if (cutAtNul(windowText(window)) == strTitle) {
                MainHwnd = window;
                return window;
            }
        }
        elapsedMs += 500;
        if (elapsedMs >= qint64(intWaitSeconds) * 1000)
            return 0;
        WAIT(500);
    }
}

WindowHandle clsWindow::GetWindowHwndByTitleEx(const QString& strTitle, int intWaitSeconds,
                                               const QVariant& checkPid)
{
    return findWindowByTitle(strTitle, intWaitSeconds, checkPid, false);
}

WindowHandle clsWindow::GetWindowHwndByTitleRegExp(const QString& strTitle, int intWaitSeconds,
                                                   const QVariant& checkPid)
{
    return findWindowByTitle(strTitle, intWaitSeconds, checkPid, true);
}

WindowHandle clsWindow::findWindowByTitle(const QString& strTitle, int intWaitSeconds, const QVariant& checkPid,
                                          bool byPattern)
{
    MainHwnd = 0;
    for (int pass = 0; pass <= intWaitSeconds; ++pass) {
        MainHwnd = 0;
        for (WindowHandle window : topLevelWindows()) {
            const QString title = cutAtNul(windowText(window));
            const bool matches = byPattern ? RegexTest(title, strTitle) : title.contains(strTitle, Qt::CaseSensitive);
            if (!matches)
                continue;
            MainHwnd = window;
            if (noProcessGiven(checkPid) || sameProcess(checkPid, ProcessID()))
                return window;
        }
        WAIT(500);
    }
    MainHwnd = 0;
    return 0;
}

// --- control look-ups ------------------------------------------------------------------------

bool clsWindow::SetElementTextByClassName(const QString& strClassName, const QString& strNewText, int intIndex,
                                          bool UseRegExp)
{
    const WindowHandle control = findControl(strClassName, intIndex, UseRegExp, true);
    return control >= 1 && setWindowText(control, strNewText);
}

QString clsWindow::GetElementTextByClassName(const QString& strClassName, int intIndex, bool UseRegExp)
{
    const WindowHandle control =
        loggedLookUp("GetElementTextByClassName", "strClassName", strClassName, intIndex, UseRegExp, true);
    return control >= 1 ? cutAtNul(windowText(control)) : QString();
}

QString clsWindow::GetElementTextByText(const QString& strText, int intIndex, bool UseRegExp)
{
    const WindowHandle control = loggedLookUp("GetElementTextByText", "strText", strText, intIndex, UseRegExp, false);
    return control >= 1 ? cutAtNul(windowText(control)) : QString();
}

WindowHandle clsWindow::GetElementHwndByClassName(const QString& strClassName, int intIndex, bool UseRegExp)
{
    const WindowHandle control =
        loggedLookUp("GetElementHwndByClassName", "strClassName", strClassName, intIndex, UseRegExp, true);
    return control >= 1 ? control : 0;
}

WindowHandle clsWindow::GetElementHwndByText(const QString& strText, int intIndex, bool UseRegExp)
{
    const WindowHandle control = loggedLookUp("GetElementHwndByText", "strText", strText, intIndex, UseRegExp, false);
    return control >= 1 ? control : 0;
}

bool clsWindow::SetElementTextByText(const QString& strText, const QString& strNewText, int intIndex,
                                     bool UseRegExp)
{
    const WindowHandle control = findControl(strText, intIndex, UseRegExp, false);
    return control >= 1 && setWindowText(control, strNewText);
}

int clsWindow::ClickElementByClassName(const QString& strClassName, int intIndex, bool UseRegExp)
{
    return clickControl(findControl(strClassName, intIndex, UseRegExp, true));
}

int clsWindow::ClickElementByText(const QString& strText, int intIndex, bool UseRegExp)
{
    return clickControl(findControl(strText, intIndex, UseRegExp, false));
}

void clsWindow::Caption(const QString& strNewText)
{
    if (MainHwnd > 0)
        setWindowText(MainHwnd, strNewText);
}

QString clsWindow::Caption() const
{
    return MainHwnd < 1 ? QString() : cutAtNul(windowText(MainHwnd));
}

WindowHandle clsWindow::loggedLookUp(const char* member, const char* parameter, const QString& text, int intIndex,
                                     bool UseRegExp, bool byClassName)
{
    const QString name = QString::fromLatin1(member);
    debugRecord(QStringLiteral(" 函数") + name + QStringLiteral("被调用\r\n参数为 ") + QString::fromLatin1(parameter)
                + QStringLiteral("：") + text + QStringLiteral("\t intIndex：") + QString::number(intIndex));
    debugRecord(QStringLiteral(" 函数") + name + QStringLiteral("中调用函数getMatchHwndFromWindow"));
    return findControl(text, intIndex, UseRegExp, byClassName);
}

WindowHandle clsWindow::findControl(const QString& text, int intIndex, bool UseRegExp, bool byClassName)
{
    if (UseRegExp)
        return getMatchHwndFromWindow(text, intIndex, true, byClassName);
    // The text stands for itself except for "^", "$" and "|", which keep their meaning.
    const QString escaped = RegexReplace(text, QStringLiteral(R"(([\\+-\.()\[\]{}?*]))"), QStringLiteral(R"(\$1)"));
    const QString pattern = byClassName ? QStringLiteral(R"(^(\d+)\s+\d+\s)") + escaped + QStringLiteral(R"(\s.*?$)")
                                        : QStringLiteral(R"(^(\d+)\s+\d+\s.*?\s)") + escaped + QStringLiteral("$");
    return getMatchHwndFromWindow(pattern, intIndex, false, true);
}

WindowHandle clsWindow::getMatchHwndFromWindow(const QString& Pattern, int intIndex, bool ByField, bool ByClassName)
{
    debugRecord(QStringLiteral(" 函数getMatchHwndFromWindow被调用\r\n参数为 Pattern：") + Pattern
                + QStringLiteral("\t intIndex：") + QString::number(intIndex));
    debugRecord(QStringLiteral(" 函数getMatchHwndFromWindow中调用函数ControlsInfo，参数为 MainHwnd：")
                + QString::number(MainHwnd));
    const QString dump = ControlsInfo(MainHwnd, DebugMe);

    WindowHandle found = 0;
    qsizetype count = 0;
    if (!ByField) {
        const VbRegex regex(Pattern, true, true, true);
        if (!regex.isValid())
            throw AutomationError("Syntax error in regular expression: " + regex.errorString().toStdString());
        const QList<VbMatch> matches = regex.execute(dump);
        count = matches.size();
        if (intIndex >= 1 && intIndex <= count)
            found = matches.at(intIndex - 1).subMatches.value(0).toLongLong();
    } else {
        // Each line is taken apart on its own, so that a line with an empty class and text
        // cannot reach into the next one.
        const VbRegex field(ByClassName ? classField : textField, true, true, true);
        int passed = 0;
        for (const QString& line : splitLegacyLines(dump)) {
            const QList<VbMatch> parts = field.execute(line);
            if (parts.isEmpty())
                continue;
            ++count;
            if (found == 0 && RegexTest(parts.first().subMatches.value(1), Pattern) && ++passed == intIndex)
                found = parts.first().subMatches.value(0).toLongLong();
        }
    }
    debugRecord(QStringLiteral(" 函数getMatchHwndFromWindow执行完毕\r\n匹配数量为：") + QString::number(count));
    return found;
}

// --- call records ----------------------------------------------------------------------------

void clsWindow::debugRecord(const QString& record) const
{
    if (!DebugMe)
        return;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d HH:mm:ss"));
    WriteTextFile(QStringLiteral("DEBUG.txt"), now + record, false);
}

} // namespace ffill
