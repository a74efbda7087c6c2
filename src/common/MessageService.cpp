#include "common/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMutex>
#include <QUrl>

#include "common/ScriptedAnswers.h"

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace ffill::Messages {
namespace {

int beeps = 0;

QString iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStringLiteral("information");
    case MsgIcon::Critical: return QStringLiteral("critical");
    case MsgIcon::Exclamation: return QStringLiteral("exclamation");
    case MsgIcon::Question: return QStringLiteral("question");
    case MsgIcon::None: break;
    }
    return QStringLiteral("none");
}

QString buttonsName(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QStringLiteral("ok");
    case MsgButtons::OkCancel: return QStringLiteral("okcancel");
    case MsgButtons::YesNo: return QStringLiteral("yesno");
    case MsgButtons::YesNoCancel: return QStringLiteral("yesnocancel");
    case MsgButtons::RetryCancel: return QStringLiteral("retrycancel");
    }
    return QStringLiteral("ok");
}

QString answerName(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QStringLiteral("ok");
    case MsgAnswer::Cancel: return QStringLiteral("cancel");
    case MsgAnswer::Yes: return QStringLiteral("yes");
    case MsgAnswer::No: return QStringLiteral("no");
    case MsgAnswer::Retry: return QStringLiteral("retry");
    }
    return QStringLiteral("ok");
}

bool parseAnswer(const QString& word, MsgAnswer* answer)
{
    static const MsgAnswer all[] = {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Yes,
                                    MsgAnswer::No, MsgAnswer::Retry};
    for (MsgAnswer a : all) {
        if (word.compare(answerName(a), Qt::CaseInsensitive) == 0) {
            *answer = a;
            return true;
        }
    }
    return false;
}

QList<MsgAnswer> buttonAnswers(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    return {MsgAnswer::Ok};
}

QMessageBox::StandardButton standardButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Texts of the old program break lines with CR LF; boxes and the trace use "\n".
QString normalisedText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void appendTrace(const QJsonObject& event)
{
    const QString path = qEnvironmentVariable("FFILL_TRACE");
    if (path.isEmpty())
        return;
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QJsonDocument(event).toJson(QJsonDocument::Compact));
    file.write("\n");
}

// The scripted answers are button words: white space around a line is dropped.
ScriptedAnswers& scriptedAnswers()
{
    static ScriptedAnswers answers("FFILL_ANSWERS", ScriptedAnswers::Spaces::Trim);
    return answers;
}

MsgAnswer runBox(const QString& text, MsgIcon icon, const QList<MsgAnswer>& answers,
                 const QString& title, MsgAnswer preferred, bool hasPreferred)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Texts come from the program and from pages (alerts): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    QMessageBox::StandardButtons buttons;
    for (MsgAnswer a : answers)
        buttons |= standardButton(a);
    box.setStandardButtons(buttons);
    box.setDefaultButton(standardButton(hasPreferred ? preferred : answers.first()));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (MsgAnswer a : answers) {
        if (standardButton(a) == clicked)
            return a;
    }
    // Closed by the window manager or Escape without a matching button.
    return answers.contains(MsgAnswer::Cancel) ? MsgAnswer::Cancel : answers.first();
}

} // namespace

MsgAnswer show(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
               int defaultButton)
{
    const QString shown = normalisedText(text);
    const QList<MsgAnswer> answers = buttonAnswers(buttons);
    const bool hasPreferred = defaultButton >= 0 && defaultButton <= int(MsgAnswer::Retry)
        && answers.contains(MsgAnswer(defaultButton));
    const MsgAnswer preferred = hasPreferred ? MsgAnswer(defaultButton) : answers.first();

    MsgAnswer answer = preferred;
    if (scriptedAnswers().scripted()) {
        // Scripted: an answer that is no button of this box, or no answer left, gives the
        // preselected button, so that a run never waits on a box nobody answers.
        QString word;
        MsgAnswer scripted;
        if (scriptedAnswers().next(&word) && parseAnswer(word, &scripted)
            && answers.contains(scripted))
            answer = scripted;
    } else if (canShowModalDialog()) {
        answer = runBox(shown, icon, answers, title, preferred, hasPreferred);
    }

    QJsonObject event{{"kind", "box"},
                      {"title", title},
                      {"icon", iconName(icon)},
                      {"buttons", buttonsName(buttons)},
                      {"text", shown},
                      {"answer", answerName(answer)}};
    if (hasPreferred)
        event.insert("default", answerName(preferred));
    appendTrace(event);
    return answer;
}

void beep()
{
    ++beeps;
    QApplication::beep();
    appendTrace(QJsonObject{{"kind", "beep"}});
}

int beepCount()
{
    return beeps;
}

void openUrl(const QString& target)
{
    // The opener gets the address on its command line, which every local account can read:
    // a password in an address (an account on a file-transfer server) never goes there, nor
    // into the trace.
    const QUrl traced(target);
    appendTrace(QJsonObject{{"kind", "open"},
                            {"text", !traced.password().isEmpty() ? traced.toString(QUrl::RemovePassword) : target}});
    QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                         : QUrl::fromUserInput(target);
    url.setPassword(QString());
    QDesktopServices::openUrl(url);
}

void showInFolder(const QString& path)
{
    appendTrace(QJsonObject{{"kind", "folder"}, {"text", path}});
    const QFileInfo info(path);
#ifdef QT_DBUS_LIB
    // The file manager's own "show this item" request selects the file in its folder.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return;
#endif
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

void trace(const QString& kind, const QString& text)
{
    appendTrace(QJsonObject{{"kind", kind}, {"text", text}});
}

} // namespace ffill::Messages
