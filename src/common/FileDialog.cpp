#include "common/FileDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QStringList>

#include "common/MessageService.h"

namespace ffill::FileDialog {
namespace {

// Answers taken so far from the current answers file.
struct AnswerQueue {
    QString path;
    int used = 0;
};

bool nextScriptedAnswer(const QString& path, QString* answer)
{
    static AnswerQueue queue;
    if (queue.path != path) {
        queue.path = path;
        queue.used = 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList answers;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            answers << line;
    }
    if (queue.used >= answers.size())
        return false;
    *answer = answers.at(queue.used++);
    return true;
}

bool canShowDialog()
{
    const QString platform = QGuiApplication::platformName();
    return qobject_cast<QApplication*>(QCoreApplication::instance())
        && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool run(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName,
         QFileDialog::AcceptMode mode)
{
    QString chosen;
    bool accepted = false;
    const QString answersPath = qEnvironmentVariable("FFILL_FILE_ANSWERS");
    if (!answersPath.isEmpty()) {
        QString answer;
        accepted = nextScriptedAnswer(answersPath, &answer)
            && answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) != 0;
        if (accepted)
            chosen = answer;
    } else if (canShowDialog()) {
        QFileDialog dialog(parent, title);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        dialog.setNameFilter(qtFilter(legacyFilter));
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (accepted)
            chosen = dialog.selectedFiles().constFirst();
    }
    Messages::trace(QStringLiteral("filedialog"),
                    title + QLatin1Char('|') + (accepted ? chosen : QStringLiteral("cancel")));
    if (accepted)
        fileName = chosen;
    return accepted;
}

} // namespace

bool showOpen(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName)
{
    return run(parent, title, legacyFilter, fileName, QFileDialog::AcceptOpen);
}

bool showSave(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName)
{
    return run(parent, title, legacyFilter, fileName, QFileDialog::AcceptSave);
}

QString qtFilter(const QString& legacyFilter)
{
    const QStringList pieces = legacyFilter.split(QLatin1Char('|'));
    QStringList lines;
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        QStringList patterns = pieces.at(i + 1).split(QLatin1Char(';'));
        // "*.*" means every file, also names without a dot.
        for (QString& pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        lines << QStringLiteral("%1 (%2)").arg(pieces.at(i), patterns.join(QLatin1Char(' ')));
    }
    return lines.join(QStringLiteral(";;"));
}

} // namespace ffill::FileDialog
