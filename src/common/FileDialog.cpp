#include "common/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "common/MessageService.h"
#include "common/ScriptedAnswers.h"

namespace ffill::FileDialog {
namespace {

// The answers are paths: only a trailing carriage return is dropped from a line.
ScriptedAnswers& scriptedAnswers()
{
    static ScriptedAnswers answers("FFILL_FILE_ANSWERS", ScriptedAnswers::Spaces::Keep);
    return answers;
}

bool run(QWidget* parent, const QString& title, const QString& legacyFilter, QString& fileName,
         QFileDialog::AcceptMode mode)
{
    QString chosen;
    bool accepted = false;
    if (scriptedAnswers().scripted()) {
        QString answer;
        accepted = scriptedAnswers().next(&answer)
            && answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) != 0;
        if (accepted)
            chosen = answer;
    } else if (canShowModalDialog()) {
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
