#pragma once
// The page of the embedded browser WB. It carries the page-access library into every
// document, keeps pop-ups in the same browser, answers the page's file chooser with the file
// handed over for the input helper, shows the page's JavaScript dialogs through the message
// service and reports the browser's events as signals:
//   navigationStarted  a navigation of the page or of one of its frames is about to start
//   popupRequested     the page asked for a new window; no window opens, the address is
//                      loaded in this page instead (without the request's post data)
//   documentComplete   a document finished loading (the page on loadFinished, each frame on
//                      its load event)
//   fileChosen         the file chooser was answered (empty list: cancelled)
// and QWebEnginePage's own loadStarted, loadFinished, titleChanged, urlChanged.
#include <QElapsedTimer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

namespace ffill {

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);
    WebPage(QWebEngineProfile* profile, QObject* parent);

    // The file the next file chooser is answered with; empty: the chooser is answered with
    // no file (cancelled) at once, without showing anything.
    void setPendingUploadFile(const QString& path) { pendingUploadFile_ = path; }
    QString pendingUploadFile() const { return pendingUploadFile_; }
    // How many file choosers were answered so far, and the last answer.
    int fileChooserCount() const { return fileChooserCount_; }
    QStringList lastChosenFiles() const { return lastChosenFiles_; }

    // When true (the default) a pop-up's address is loaded in this page; when false nothing
    // is loaded and only popupRequested reports the request.
    void setPopupsInSamePage(bool same) { popupsInSamePage_ = same; }

    // Whether a JavaScript dialog of the page is open now, and the milliseconds spent in such
    // dialogs since the page was made (script calls do not time out while a dialog is open).
    bool dialogOpen() const { return dialogDepth_ > 0; }
    qint64 dialogMilliseconds() const;

signals:
    void navigationStarted(const QUrl& url, bool isMainFrame);
    void popupRequested(const QUrl& url);
    void documentComplete(const QUrl& url, bool isMainFrame);
    void fileChosen(const QStringList& files);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    void setUp();
    void enterDialog();
    void leaveDialog();

    QString pendingUploadFile_;
    QStringList lastChosenFiles_;
    int fileChooserCount_ = 0;
    bool popupsInSamePage_ = true;
    int dialogDepth_ = 0;
    qint64 dialogMsClosed_ = 0;
    QElapsedTimer dialogClock_;
};

} // namespace ffill
