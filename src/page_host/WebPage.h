#pragma once
// The page of the embedded browser WB. It carries the page-access library into every
// document, keeps pop-ups in the same browser, answers the file chooser that a click of the
// program opens with the file handed over for the input helper and shows the user the file
// dialog for a click of the user's own, shows the page's JavaScript dialogs through the
// message service and reports the browser's events as signals:
//   navigationStarted  a navigation of the page or of one of its frames is about to start
//   popupRequested     the page asked for a new window; no window opens, the address is
//                      loaded in this page instead (without the request's post data; one
//                      without an address of its own loads nothing)
//   documentComplete   a document finished loading (the page on loadFinished, each frame on
//                      its load event)
//   watchedDocumentLeft the top document began to leave while a click was watched: the
//                      page-access library's request log as it stood (JSON text)
//   fileChosen         the file chooser was answered (empty list: cancelled)
// and QWebEnginePage's own loadStarted, loadFinished, titleChanged, urlChanged.
#include <optional>

#include <QElapsedTimer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include "page_host/PageDialogs.h"

namespace ffill {

// Whether a pop-up has an address of its own to show. A window opened without one (empty,
// "about:blank": a script opens it to write into, or to post a form into it, which the
// page-access library keeps in the page) has nothing to show, and loading "about:blank" in its
// place would throw the page away under the submission.
bool popupHasAddress(const QUrl& url);

class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);
    WebPage(QWebEngineProfile* profile, QObject* parent);

    // While a file is pending, every file chooser is answered with it at once, without showing
    // anything (an empty path counts as cancelled): the program fills a file field. With none
    // pending, a chooser shows the user the file dialog.
    void setPendingUploadFile(const QString& path) { pendingUploadFile_ = path; }
    void clearPendingUploadFile() { pendingUploadFile_.reset(); }
    std::optional<QString> pendingUploadFile() const { return pendingUploadFile_; }
    // A cancelled chooser is answered with the file its field held before, as far as the
    // program knows that file's path, so the field keeps it (a chooser answered with nothing
    // would empty the field).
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
    // The page's dialogs and their texts, in the order they were raised.
    const PageDialogLog& dialogs() const { return dialogs_; }

signals:
    void navigationStarted(const QUrl& url, bool isMainFrame);
    void popupRequested(const QUrl& url);
    void documentComplete(const QUrl& url, bool isMainFrame);
    void watchedDocumentLeft(const QString& requestLog);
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
    QString askUserForFile();
    QString focusedFieldFile();

    std::optional<QString> pendingUploadFile_;
    QStringList lastChosenFiles_;
    int fileChooserCount_ = 0;
    bool popupsInSamePage_ = true;
    int dialogDepth_ = 0;
    PageDialogLog dialogs_;
    qint64 dialogMsClosed_ = 0;
    QElapsedTimer dialogClock_;
};

} // namespace ffill
