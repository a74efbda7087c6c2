// The main window on a common office laptop screen of 1366 x 768 pixels (this test program runs
// on such a screen), during the demo's run as the README tells a newcomer to start it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QWebEngineView>

#include "main_window/FFill.h"
#include "script_editor/ScriptGrid.h"
#include "support/OfficeWindow.h"
#include "support/QStringPrinting.h"
#include "support/UiDriver.h"

namespace ffill {
namespace {

class LaptopScreenTest : public test::OfficeWindowSuite {
protected:
    static void SetUpTestSuite()
    {
        useWindow(new test::OfficeWindow());
        ASSERT_TRUE(window->startWithOffice());
    }
};

// What hides any of `widget` on the screen: "clipped" when its parent shows only part of it,
// and every other shown control of the window whose rectangle meets it.
QStringList hiding(FFill& w, QWidget* widget, bool clipCounts = true)
{
    QStringList over;
    if (!widget->isVisible())
        return {QStringLiteral("hidden")};
    if (clipCounts && widget->visibleRegion().boundingRect() != widget->rect())
        over << QStringLiteral("clipped");
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (QWidget* other : w.findChildren<QWidget*>()) {
        if (other == widget || other->objectName().isEmpty() || !other->isVisible()
            || other->isAncestorOf(widget) || widget->isAncestorOf(other))
            continue;
        if (place.intersects(QRect(other->mapToGlobal(QPoint(0, 0)), other->size())))
            over << other->objectName();
    }
    return over;
}

TEST_F(LaptopScreenTest, TheStatusLineTheRunButtonsAndTheGridHeaderStayInSightDuringARun)
{
    FFill& w = win();
    ui->showActive();
    const QString demo = QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath() + QStringLiteral("/demo");
    const QString book = pathOf("records.xlsx");
    ASSERT_TRUE(QFile::copy(demo + "/records.xlsx", book));

    // Looked at as each record's answer page comes, while the run goes on.
    QStringList covered;
    int answers = 0;
    QObject::connect(w.WB, &QWebEngineView::urlChanged, [&](const QUrl& url) {
        if (url.fileName() != "result.html")
            return;
        ++answers;
        QStringList faults;
        for (QWidget* control : std::initializer_list<QWidget*>{w.LS, w.TTime, w.CmdTry, w.CmdFill,
                                                                w.CmdSubmit, w.CmdNext, w.ChAuto}) {
            const QStringList over = hiding(w, control);
            if (!over.isEmpty())
                faults << control->objectName() + " under " + over.join(',');
        }
        // The grid's header lies inside the grid, which clips it at the grid's frame.
        if (const QStringList over = hiding(w, w.MS->horizontalHeader(), false); !over.isEmpty())
            faults << "the grid's header under " + over.join(',');
        // The status line is read whole: the record reached is in its text.
        if (w.LS->fontMetrics().horizontalAdvance(w.LS->text()) > w.LS->contentsRect().width())
            faults << "the status line cut: " + w.LS->text();
        if (!w.TTime->isVisible())
            faults << "no ticker";
        if (!faults.isEmpty())
            covered << QStringLiteral("record %1: %2").arg(answers).arg(faults.join("; "));
    });

    ASSERT_TRUE(ui->answerFileDialog(demo + "/form.ini"));
    ui->answer("yes");
    ui->click("CmdLoad");
    ASSERT_TRUE(ui->answerFileDialog(book));
    ui->click("CmdXls");
    ui->setChecked("ChAuto", true);
    ui->click("CmdFill");

    EXPECT_EQ(answers, 4);
    EXPECT_EQ(covered, QStringList());
}

} // namespace
} // namespace ffill
