// The download helper. The program writes the request "DLInfo.txt" into the user's own folder and
// starts this program there (as "LSDownloader.exe"). It reads the request from its working
// folder, shows a small window titled as the request says with the progress of each download,
// saves each download at its local path (a file there is replaced only by a complete
// download) and deletes the request when it has finished, whether the downloads succeeded or
// not: the program judges them by the files. Closing the window cancels the download.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <memory>

#include "common/DownloadFile.h"
#include "common/DownloadRequest.h"
#include "common/LegacyText.h"

namespace {

// A download that receives nothing for this long has failed.
constexpr int kStallLimitMs = 30000;

class ProgressWindow : public QWidget {
public:
    ProgressWindow(const QString& title, std::atomic_bool& cancel) : cancel_(cancel)
    {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        file_ = new QLabel(this);
        bar_ = new QProgressBar(this);
        layout->addWidget(file_);
        layout->addWidget(bar_);
        setMinimumWidth(420);
    }

    void showItem(const QString& localPath)
    {
        file_->setText(QStringLiteral("正在下载：%1").arg(QFileInfo(localPath).fileName()));
        bar_->setRange(0, 0);
    }

    void showProgress(qint64 received, qint64 total)
    {
        if (total <= 0)
            return;
        bar_->setRange(0, 1000);
        bar_->setValue(int(received * 1000 / total));
    }

protected:
    // The download ends as a failure, then the program.
    void closeEvent(QCloseEvent* event) override
    {
        cancel_ = true;
        event->ignore();
    }

private:
    std::atomic_bool& cancel_;
    QLabel* file_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString requestPath = QDir::current().filePath(ffill::kDownloadRequestFile);
    bool read = false;
    const QStringList lines = ffill::readLegacyLines(requestPath, &read);
    ffill::DownloadRequest request;
    if (!read || !ffill::parseDownloadRequest(lines, &request)) {
        // A request that cannot be read is done with all the same.
        QFile::remove(requestPath);
        return 1;
    }

    std::atomic_bool cancel{false};
    ProgressWindow window(request.title, cancel);
    std::atomic_int failures{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (const ffill::DownloadItem& item : request.items) {
            QMetaObject::invokeMethod(&window, [&window, path = item.localPath] { window.showItem(path); });
            ffill::DownloadWatch watch;
            watch.cancel = &cancel;
            watch.progress = [&window](qint64 received, qint64 total) {
                QMetaObject::invokeMethod(&window, [&window, received, total] { window.showProgress(received, total); });
            };
            if (cancel || !ffill::DownloadFile(item.url, item.localPath, kStallLimitMs, watch))
                ++failures;
        }
    }));
    // exit(), not quit(): quit() first asks the windows to close, which this one refuses.
    QObject::connect(worker.get(), &QThread::finished, &app, [] { QCoreApplication::exit(0); });
    window.show();
    worker->start();
    app.exec();
    worker->wait();

    QFile::remove(requestPath);
    return failures == 0 ? 0 : 1;
}
