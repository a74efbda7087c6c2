#include "support/OfficeWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QPushButton>

#include "common/Dispatcher.h"
#include "data_source/OfficeApp.h"
#include "data_source/SourceWorkbook.h"

namespace ffill::test {

OfficeWindow::OfficeWindow(const QString& presetPath, const Options& options) : SharedWindow(presetPath, options)
{
}

bool OfficeWindow::startWithOffice(QString* error)
{
    if (!ui->start())
        return false;
    const bool started = startOffice(w());
    if (!started && error)
        *error = w().XlsApp->lastError();
    return started;
}

QString OfficeWindow::pathOf(const QString& name) const
{
    return QDir(folder.path()).filePath(name);
}

QString OfficeWindow::make(const QString& name, const QList<CellInput>& cells, const WorkbookOptions& options)
{
    const QString path = pathOf(name);
    QString error;
    EXPECT_TRUE(startOffice(w()));
    EXPECT_TRUE(makeWorkbook(*w().XlsApp, path, cells, options, &error)) << error.toStdString();
    return path;
}

void OfficeWindow::choose(const QString& answer)
{
    ASSERT_TRUE(ui->answerFileDialog(answer));
    Dispatcher::press(w().CmdXls);
}

QStringList OfficeWindow::boxTexts() const
{
    QStringList texts;
    for (const QJsonObject& box : ui->boxes())
        texts << box.value(QStringLiteral("icon")).toString() + QLatin1Char('|') + box.value(QStringLiteral("text")).toString();
    return texts;
}

QStringList OfficeWindow::boxTextsButTip() const
{
    QStringList texts;
    for (const QString& box : boxTexts()) {
        if (!box.section(QLatin1Char('|'), 1).startsWith(QStringLiteral("友情提示")))
            texts << box;
    }
    return texts;
}

QStringList OfficeWindow::tracedSends() const
{
    QStringList sends;
    for (const QJsonObject& event : ui->trace()) {
        if (event.value(QStringLiteral("kind")).toString() == QLatin1String("send"))
            sends << event.value(QStringLiteral("text")).toString();
    }
    return sends;
}

QStringList OfficeWindow::enabled(const QStringList& names) const
{
    QStringList result;
    for (const QString& name : names) {
        if (ui->control(name)->isEnabled())
            result << name;
    }
    return result;
}

} // namespace ffill::test
