#pragma once
// The version check: the update server's version file "Fill.txt" holds the latest version
// text in its first line, which is compared with the program's own version text.
//
// The check runs beside the window, never holding it: it is asked on the event loop, reads at
// most the first few kilobytes (only the first line counts), and ends at one deadline for the
// whole answer, however slowly the server sends it.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkReply;

namespace ffill {

inline const QString kVersionFile = QStringLiteral("Fill.txt");
// The whole answer must have come within this time.
constexpr int kVersionDeadlineMs = 10000;
// No more of the version file is read than this.
constexpr qsizetype kVersionMaxBytes = 4096;

enum class VersionAnswer {
    NoAnswer,  // the version file could not be fetched, or not in time
    Same,      // its first line, without blanks at its ends, is the program's version text
    Differs,   // any other text, an older version, an empty or unreadable file included
};

// The first line of a version file: its text up to the first line end (CR or LF).
QString versionLine(const QByteArray& bytes);

class VersionCheck : public QObject {
    Q_OBJECT
public:
    explicit VersionCheck(QObject* parent = nullptr);
    ~VersionCheck() override;

    // Asks `url` for the version file; `finished` follows once, at the latest `deadlineMs`
    // later. A check still running is given up first.
    void start(const QString& url, const QString& ownVersion, int deadlineMs = kVersionDeadlineMs);
    bool running() const { return !reply_.isNull(); }

signals:
    void finished(ffill::VersionAnswer answer);

private:
    void takeData();
    void end(VersionAnswer answer);
    bool answeredOk() const;
    VersionAnswer judged() const;

    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QByteArray received_;
    QString ownVersion_;
};

} // namespace ffill
