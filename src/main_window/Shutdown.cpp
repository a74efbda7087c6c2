#include "main_window/Shutdown.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cstdio>
#include <unistd.h>

#include "common/MessageService.h"
#include "common/UserSettings.h"
#include "common/Waits.h"
#include "data_source/OfficeApp.h"
#include "data_source/OfficeWorkbook.h"
#include "data_source/SourceWorkbook.h"
#include "fill_engine/FillEngine.h"
#include "main_window/FFill.h"
#include "main_window/HelpWindow.h"
#include "main_window/InputHelper.h"
#include "main_window/TerminationSignals.h"
#include "page_host/ExternalBrowser.h"
#include "page_host/ExternalMode.h"

namespace ffill {

namespace {

const QString kAwaitingAnswerStatus = QStringLiteral("状态：正在等待网站对已发出记录的应答，稍候关闭……");
constexpr int kInFlightPollMs = 100;

ProgramEnd& programEnd()
{
    static ProgramEnd end = endProcessNow;
    return end;
}
} // namespace

void setProgramEnd(ProgramEnd end)
{
    programEnd() = end ? std::move(end) : ProgramEnd(endProcessNow);
}

void endProcessNow()
{
    std::fflush(nullptr);
    ::_exit(0);
}

WindowClosing::WindowClosing(FFill& window) : QObject(&window), w(window)
{
    w.installEventFilter(this);
    // Asked to terminate, the program ends as after OK in the closing question.
    watchTerminationSignals(this, [this] { cleanUpAndEnd(); });
}

WindowClosing::~WindowClosing()
{
    stopWatchingTerminationSignals(this);
}

bool WindowClosing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &w && event->type() == QEvent::Close) {
        bool cancel = false;
        Form_Unload(cancel);
        if (cancel) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowClosing::Form_Unload(bool& cancel)
{
    // The input helper's hand-over is emptied before the question, so also when the user
    // then keeps the window.
    UserSettings::write(QStringLiteral("File"), QString());
    const MsgAnswer answer = Messages::show(QStringLiteral("确定要关闭？"), MsgIcon::Information,
                                            MsgButtons::OkCancel, Messages::kTitle,
                                            int(MsgAnswer::Cancel));
    if (answer != MsgAnswer::Ok) {
        cancel = true;
        return;
    }
    // Results that cannot be saved are said, and the user chooses whether to close all the same.
    if (!saveDirtyWorkbook(w)) {
        const QString path = w.XlsBook ? w.XlsBook->path() : w.LXls->text();
        const MsgAnswer anyway = Messages::show(resultsNotSavedMessage(path) + QStringLiteral("\r\n仍要关闭吗？"),
                                                MsgIcon::Exclamation, MsgButtons::OkCancel, Messages::kTitle,
                                                int(MsgAnswer::Cancel));
        if (anyway != MsgAnswer::Ok) {
            cancel = true;
            return;
        }
    }
    waitForRecordInFlight();
    cleanUpAndEnd();
}

void WindowClosing::waitForRecordInFlight()
{
    // A record whose request is on its way is given its answer (within the answer's limit)
    // before its page goes with the program: ending now would cut the request off, and the
    // site might keep nothing of it.
    if (!w.fillEngine)
        return;
    SubmitCommand& submit = w.fillEngine->submit;
    if (!submit.recordInFlight())
        return;
    w.LS->setText(kAwaitingAnswerStatus);
    waitUntil([&] { return !submit.recordInFlight(); }, int(submit.answerWaitSeconds * 1000), kInFlightPollMs);
}

void WindowClosing::cleanUpAndEnd()
{
    // Every step runs whatever the one before it achieved: nothing here reports a failure.
    w.hide();

    QFile::remove(QDir(w.UserDir).filePath(kInputHelperProgram));

    // The workbook is saved when it holds unsaved results, also when its file was moved or
    // deleted meanwhile (it is then written again where it was opened), so that no written
    // status is lost; the office is ended in any case, so that no hidden office outlives the
    // program.
    saveDirtyWorkbook(w);
    closeSourceWorkbook(w);
    w.XlsBook.reset();
    if (w.XlsApp) {
        w.XlsApp->quit();
        w.XlsApp.reset();
    }

    closeHelpWindow(w);
    // The external browser that the program started ends with it.
    if (ExternalBrowser* browser = startedExternalBrowser(w))
        browser->end();

    // Every pause of the handlers still on the stack ends, then the program.
    requestShutdown();
    programEnd()();
}

} // namespace ffill
