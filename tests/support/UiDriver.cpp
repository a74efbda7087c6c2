#include "UiDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/Dispatcher.h"
#include "common/Waits.h"
#include "main_window/DataFolders.h"
#include "main_window/MainWindowHandlers.h"
#include "window_automation/X11Windows.h"

namespace ffill::test {

namespace {
const QByteArray kTrace = "FFILL_TRACE";
const QByteArray kAnswers = "FFILL_ANSWERS";
const QByteArray kFileAnswers = "FFILL_FILE_ANSWERS";
const QByteArray kConfig = "FFILL_CONFIG";

QString demoFormAddress()
{
    return QUrl::fromLocalFile(QDir(QStringLiteral(FFILL_DEMO_DIR)).filePath(QStringLiteral("form.html")))
        .toString();
}

// Where the user clicks a control: a check box or option button on its indicator (it reacts
// only there and on its text, and the widget may be much wider than both), anything else in
// its centre.
QPoint clickPoint(QWidget* target)
{
    QStyleOptionButton option;
    option.initFrom(target);
    if (qobject_cast<QCheckBox*>(target))
        return target->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, target).center();
    if (qobject_cast<QRadioButton*>(target))
        return target->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, target).center();
    return target->rect().center();
}
} // namespace

UiDriver::UiDriver(UiOptions options) : options_(std::move(options))
{
    programDir_ = options_.programDir.isEmpty() ? QDir(temp_.path()).filePath(QStringLiteral("program"))
                                                : options_.programDir;
    QDir().mkpath(programDir_);
    QDir().mkpath(QDir(temp_.path()).filePath(QStringLiteral("data")));
    if (options_.shipInputHelper) {
        const QString shipped = QDir(QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath())
                                    .filePath(QStringLiteral("Keyfeeder.dll"));
        QFile::copy(shipped, QDir(programDir_).filePath(QStringLiteral("Keyfeeder.dll")));
    }
    QFile(tracePath()).open(QIODevice::WriteOnly);
    QFile(answersPath()).open(QIODevice::WriteOnly);
    if (!options_.environment.contains(QString::fromLatin1(kFileAnswers)))
        QFile(fileAnswersPath()).open(QIODevice::WriteOnly);
    writeConfig();
    applyEnvironment();
}

UiDriver::~UiDriver()
{
    window_.reset();
    restoreEnvironment();
}

QStringList UiDriver::openerCommandLines() const
{
    QFile log(QDir(temp_.path()).filePath(QStringLiteral("opener.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString UiDriver::tracePath() const
{
    return QDir(temp_.path()).filePath(QStringLiteral("trace.jsonl"));
}

QString UiDriver::answersPath() const
{
    return QDir(temp_.path()).filePath(answerFiles_ == 0 ? QStringLiteral("answers.txt")
                                                         : QStringLiteral("answers-%1.txt").arg(answerFiles_));
}

QString UiDriver::fileAnswersPath() const
{
    const auto given = options_.environment.constFind(QString::fromLatin1(kFileAnswers));
    if (given != options_.environment.cend())
        return given.value().value_or(QString());
    return QDir(temp_.path()).filePath(answerFiles_ == 0 ? QStringLiteral("file_answers.txt")
                                                         : QStringLiteral("file_answers-%1.txt").arg(answerFiles_));
}

void UiDriver::discardPendingAnswers()
{
    // The program takes answers from a file line by line and starts again at the first line of
    // a file of another name: fresh, empty files leave nothing to take.
    const bool ownFileAnswers = !options_.environment.contains(QString::fromLatin1(kFileAnswers));
    ++answerFiles_;
    QFile(answersPath()).open(QIODevice::WriteOnly);
    qputenv(kAnswers.constData(), answersPath().toUtf8());
    if (ownFileAnswers) {
        QFile(fileAnswersPath()).open(QIODevice::WriteOnly);
        qputenv(kFileAnswers.constData(), fileAnswersPath().toUtf8());
    }
}

QString UiDriver::configPath() const
{
    return QDir(temp_.path()).filePath(QStringLiteral("ffill.ini"));
}

void UiDriver::writeConfig()
{
    const QStringList presets = options_.presets.isEmpty() ? QStringList{demoFormAddress()}
                                                           : options_.presets;
    QHash<QString, QHash<QString, QString>> sections;
    for (int i = 0; i < 3; ++i)
        sections[QStringLiteral("addresses")][QStringLiteral("preset%1").arg(i + 1)] = presets.value(i);
    sections[QStringLiteral("update")][QStringLiteral("server")] = options_.updateServer;
    for (auto it = options_.config.cbegin(); it != options_.config.cend(); ++it) {
        const QString section = it.key().section(QLatin1Char('/'), 0, 0);
        const QString key = it.key().section(QLatin1Char('/'), 1);
        sections[section][key] = it.value();
    }
    QFile file(configPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        file.write(QStringLiteral("[%1]\n").arg(s.key()).toUtf8());
        for (auto e = s.value().cbegin(); e != s.value().cend(); ++e)
            file.write(QStringLiteral("%1=%2\n").arg(e.key(), e.value()).toUtf8());
    }
}

void UiDriver::applyEnvironment()
{
    QHash<QString, std::optional<QString>> env;
    env.insert(QStringLiteral("programfiles"), std::nullopt);
    env.insert(QStringLiteral("programdata"), QDir(temp_.path()).filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(temp_.path()).filePath(QStringLiteral("share")));
    env.insert(QString::fromLatin1(kFileAnswers), fileAnswersPath());
    // The desktop's opener is a stand-in that opens nothing: what the window asks to open is
    // read from the trace, and the opener's own command line (as every local account could
    // read it in /proc) from its log. It lies in one folder for the whole test program, since
    // the toolkit keeps the opener it found first.
    static const QTemporaryDir openerFolder;
    const QString bin = openerFolder.path();
    QFile opener(QDir(bin).filePath(QStringLiteral("xdg-open")));
    if (opener.open(QIODevice::WriteOnly)) {
        opener.write("#!/bin/sh\n[ -n \"$FFILL_OPENER_LOG\" ] && { tr '\\0' ' ' < /proc/$$/cmdline; echo; } >> \"$FFILL_OPENER_LOG\"\nexit 0\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    env.insert(QStringLiteral("FFILL_OPENER_LOG"), QDir(temp_.path()).filePath(QStringLiteral("opener.log")));
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    for (auto it = options_.environment.cbegin(); it != options_.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    env.insert(QString::fromLatin1(kTrace), tracePath());
    env.insert(QString::fromLatin1(kAnswers), answersPath());
    env.insert(QString::fromLatin1(kConfig), configPath());

    for (auto it = env.cbegin(); it != env.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        if (!savedEnvironment_.contains(name)) {
            savedEnvironment_.insert(name, qEnvironmentVariableIsSet(name.constData())
                                               ? std::optional<QByteArray>(qgetenv(name.constData()))
                                               : std::nullopt);
        }
        if (it.value())
            qputenv(name.constData(), it.value()->toUtf8());
        else
            qunsetenv(name.constData());
    }
}

void UiDriver::restoreEnvironment()
{
    for (auto it = savedEnvironment_.cbegin(); it != savedEnvironment_.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
    savedEnvironment_.clear();
}

QString UiDriver::userDir() const
{
    const auto given = options_.environment.constFind(QStringLiteral("XDG_DATA_HOME"));
    const QString dataHome = given != options_.environment.cend() && *given
        ? **given
        : QDir(temp_.path()).filePath(QStringLiteral("share"));
    return QDir(dataHome).filePath(programName()) + QLatin1Char('/');
}

FFill& UiDriver::create()
{
    if (!window_) {
        window_ = std::make_unique<FFill>();
        window_->AppPath = programDir_;
    }
    return *window_;
}

FFill& UiDriver::window()
{
    return create();
}

bool UiDriver::start()
{
    return create().windowHandlers->Form_Load();
}

QWidget* UiDriver::control(const QString& name) const
{
    return find<QWidget>(name);
}

void UiDriver::showActive()
{
    FFill& w = create();
    if (w.isMinimized())
        w.showNormal();
    else if (!w.isVisible())
        w.show();
    // A window can only be activated once it is on the screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 5000)) << "the window did not come on the screen";
    if (QApplication::activeWindow() != &w) {
        w.activateWindow();
        w.raise();
        // Without a window manager the X server ignores a focus request dated before the last
        // change of focus, and another program's new window (the external browser's) changes
        // it later than the last event this program saw: the focus is given at the current
        // time, as the user's click on the window gives it.
        if (!QTest::qWaitForWindowActive(&w, 200))
            setInputFocus(WindowHandle(w.winId()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, 5000)) << "the window did not become active";
    }
}

void UiDriver::click(const QString& name)
{
    QWidget* target = control(name);
    if (!target)
        return;
    showActive();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, clickPoint(target));
}

void UiDriver::doubleClick(const QString& name)
{
    QWidget* target = control(name);
    if (!target)
        return;
    showActive();
    QWidget* surface = target;
    if (auto* view = qobject_cast<QAbstractScrollArea*>(target))
        surface = view->viewport();
    QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
}

void UiDriver::press(const QString& name)
{
    if (QWidget* target = control(name))
        Dispatcher::press(target);
}

void UiDriver::type(const QString& name, const QString& text)
{
    QWidget* target = control(name);
    if (!target)
        return;
    showActive();
    target->setFocus(Qt::MouseFocusReason);
    // Latin text key by key; Chinese text as an input method hands it over, committed a run of
    // characters at a time.
    qsizetype start = 0;
    while (start < text.size()) {
        const bool latin = text.at(start).unicode() < 0x80;
        qsizetype end = start;
        while (end < text.size() && (text.at(end).unicode() < 0x80) == latin)
            ++end;
        if (latin) {
            QTest::keyClicks(target, text.mid(start, end - start));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(start, end - start));
            QApplication::sendEvent(target, &commit);
        }
        start = end;
    }
}

void UiDriver::select(const QString& name, int index)
{
    QWidget* target = control(name);
    if (!target)
        return;
    showActive();
    // A user picks nothing in a box that is disabled or not shown.
    if (!target->isEnabled() || !target->isVisible())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(target)) {
        QListWidgetItem* item = list->item(index);
        if (!item)
            return;
        list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
}

void UiDriver::middleClickItem(const QString& name, int index)
{
    auto* list = find<QListWidget>(name);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item)
        return;
    showActive();
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::MiddleButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void UiDriver::setChecked(const QString& name, bool checked)
{
    auto* box = find<QAbstractButton>(name);
    if (!box || box->isChecked() == checked)
        return;
    // A box the user cannot reach ignores the click: the test says so instead of going on from a
    // state the user could not have made.
    if (!box->isEnabled() || !box->isVisibleTo(box->window()))
        ADD_FAILURE() << "the box " << name.toStdString() << " is disabled or hidden: the user cannot "
                      << (checked ? "tick" : "untick") << " it";
    click(name);
}

void UiDriver::answer(const QString& word)
{
    QFile file(answersPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(word.toUtf8() + '\n');
}

bool UiDriver::answerFileDialog(const QString& answer)
{
    QFile file(fileAnswersPath());
    const QByteArray line = answer.toUtf8() + '\n';
    return !fileAnswersPath().isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(line) == line.size();
}

QList<QJsonObject> UiDriver::trace() const
{
    QList<QJsonObject> events;
    QFile file(tracePath());
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        events << QJsonDocument::fromJson(line).object();
    }
    return events;
}

QList<QJsonObject> UiDriver::boxes() const
{
    QList<QJsonObject> result;
    for (const QJsonObject& event : trace()) {
        if (event.value(QStringLiteral("kind")).toString() == QLatin1String("box"))
            result << event;
    }
    return result;
}

int UiDriver::beeps() const
{
    int count = 0;
    for (const QJsonObject& event : trace())
        count += event.value(QStringLiteral("kind")).toString() == QLatin1String("beep");
    return count;
}

void UiDriver::clearTrace()
{
    QFile(tracePath()).open(QIODevice::WriteOnly | QIODevice::Truncate);
}

} // namespace ffill::test
