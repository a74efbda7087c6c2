#include "page_host/WebPage.h"

#include <memory>

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "common/MessageService.h"
#include "page_host/PageAccessLibrary.h"
#include "page_host/UploadFileDialog.h"

namespace ffill {

namespace {

// The file dialog of a file field clicked by the user.
// How long a chooser waits for the page to name the file its field holds.
constexpr int kFocusedFieldAnswerMs = 2000;

// Console text by which the frame script below reports a frame's completed document.
const QString kFrameCompleteMarker = QChar(1) + QStringLiteral("ffill-frame-complete") + QChar(1);
// Console text by which the page-access library hands over its request log as the watched top
// document leaves (page_requests.js).
const QString kWatchedDocumentLeftMarker = QChar(1) + QStringLiteral("ffill-watched-document-left") + QChar(1);

// Runs in every frame, in a world of its own (the page cannot hide or fake it there), and
// reports the frame's load event through the console.
QString frameCompleteScript()
{
    return QStringLiteral(
               "(function(){if(window===window.top)return;"
               "function done(){console.log(%1+location.href);}"
               "if(document.readyState==='complete')done();"
               "else window.addEventListener('load',done);})();")
        .arg(jsonLiteral(kFrameCompleteMarker));
}

} // namespace

bool popupHasAddress(const QUrl& url)
{
    return url.isValid() && !url.isEmpty() && url.scheme() != QLatin1String("about");
}

WebPage::WebPage(QObject* parent) : QWebEnginePage(parent)
{
    setUp();
}

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    setUp();
}

void WebPage::setUp()
{
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);

    // The library goes into the main world of the page and of each of its frames before their
    // own scripts run, so the page's properties (onchange, ...) are what the library sees and
    // every request of the page's documents is noted in its request log. Calls install it
    // again when a document lacks it.
    QWebEngineScript library;
    library.setName(QStringLiteral("ffill-page-access"));
    library.setSourceCode(pageAccessLibrarySource());
    library.setInjectionPoint(QWebEngineScript::DocumentCreation);
    library.setWorldId(QWebEngineScript::MainWorld);
    library.setRunsOnSubFrames(true);
    scripts().insert(library);

    QWebEngineScript frames;
    frames.setName(QStringLiteral("ffill-frame-complete"));
    frames.setSourceCode(frameCompleteScript());
    frames.setInjectionPoint(QWebEngineScript::DocumentReady);
    frames.setWorldId(QWebEngineScript::ApplicationWorld);
    frames.setRunsOnSubFrames(true);
    scripts().insert(frames);

    // A pop-up's address opens in this page (its post data is dropped). The request itself is
    // left unanswered and createWindow gives no page, so no window opens. Adopting the new
    // window's contents instead would swap the page's contents under a running script call,
    // whose answer would then never come.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        emit popupRequested(url);
        if (popupsInSamePage_ && popupHasAddress(url))
            QMetaObject::invokeMethod(this, [this, url] { load(url); }, Qt::QueuedConnection);
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool) { emit documentComplete(url(), true); });
    connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError rejected = error;
        rejected.rejectCertificate();
    });
}

qint64 WebPage::dialogMilliseconds() const
{
    return dialogMsClosed_ + (dialogDepth_ > 0 ? dialogClock_.elapsed() : 0);
}

void WebPage::enterDialog()
{
    if (dialogDepth_++ == 0)
        dialogClock_.start();
}

void WebPage::leaveDialog()
{
    if (--dialogDepth_ == 0)
        dialogMsClosed_ += dialogClock_.elapsed();
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    emit navigationStarted(url, isMainFrame);
    return true;
}

QWebEnginePage* WebPage::createWindow(WebWindowType)
{
    return nullptr;
}

QStringList WebPage::chooseFiles(FileSelectionMode, const QStringList& oldFiles, const QStringList&)
{
    QString chosen = pendingUploadFile_ ? *pendingUploadFile_ : askUserForFile();
    // Cancelled: the field keeps the file it held (a chooser answered with nothing empties it).
    if (chosen.isEmpty())
        chosen = focusedFieldFile();
    if (chosen.isEmpty())
        chosen = oldFiles.value(0);
    QStringList files;
    if (!chosen.isEmpty())
        files << QFileInfo(chosen).absoluteFilePath();
    ++fileChooserCount_;
    lastChosenFiles_ = files;
    // The page shows only "C:\fakepath\name"; the field notes the full path for chosenFile.
    if (!files.isEmpty())
        runJavaScript(pageAccessCallSource({}, QStringLiteral("rememberChosenFile"), QJsonArray{files.first()}, true),
                      QWebEngineScript::MainWorld);
    emit fileChosen(files);
    return files;
}

QString WebPage::askUserForFile()
{
    enterDialog();
    const QString chosen = askUserForUploadFile(QWebEngineView::forPage(this));
    leaveDialog();
    return chosen;
}

QString WebPage::focusedFieldFile()
{
    struct Pending {
        bool done = false;
        QString path;
        QEventLoop* loop = nullptr;
    };
    auto pending = std::make_shared<Pending>();
    runJavaScript(pageAccessCallSource({}, QStringLiteral("focusedFieldFile"), {}, true), QWebEngineScript::MainWorld,
                  [pending](const QVariant& answer) {
                      const JsResult r = pageAccessResult(answer);
                      pending->done = true;
                      pending->path = r.ok ? r.value.toString() : QString();
                      if (pending->loop)
                          pending->loop->quit();
                  });
    if (!pending->done) {
        QEventLoop loop;
        pending->loop = &loop;
        QTimer::singleShot(kFocusedFieldAnswerMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        pending->loop = nullptr;
    }
    return pending->path;
}

void WebPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    dialogs_.note(QStringLiteral("alert"), msg);
    enterDialog();
    Messages::show(msg, MsgIcon::Exclamation, MsgButtons::Ok);
    leaveDialog();
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    dialogs_.note(QStringLiteral("confirm"), msg);
    enterDialog();
    const bool ok = Messages::show(msg, MsgIcon::Question, MsgButtons::OkCancel) == MsgAnswer::Ok;
    leaveDialog();
    return ok;
}

bool WebPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue, QString* result)
{
    // The message service asks no text: OK accepts the page's proposed answer.
    dialogs_.note(QStringLiteral("prompt"), msg);
    enterDialog();
    const bool ok = Messages::show(msg, MsgIcon::Question, MsgButtons::OkCancel) == MsgAnswer::Ok;
    leaveDialog();
    if (ok && result)
        *result = defaultValue;
    return ok;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                       const QString&)
{
    // The page's own console stays quiet; only the frame script's reports are used, and the
    // engine's warnings (a navigation it throttled) go to the trace.
    if (message.startsWith(kFrameCompleteMarker))
        emit documentComplete(QUrl(message.mid(kFrameCompleteMarker.size())), false);
    else if (message.startsWith(kWatchedDocumentLeftMarker))
        emit watchedDocumentLeft(message.mid(kWatchedDocumentLeftMarker.size()));
    else if (level != InfoMessageLevel)
        Messages::trace(QStringLiteral("console"), message);
}

} // namespace ffill
