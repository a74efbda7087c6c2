// Lays the main window out as the old window was: the address bar on top, the panels of
// lists, editing, script options, the script grid with the run commands, the site and frame
// settings and the data source below it, and the browser filling the rest down to the
// status bar.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "main_window/ControlStrip.h"
#include "main_window/FFill.h"
#include "main_window/StatusBar.h"
#include "main_window/UpDown.h"
#include "script_editor/ScriptGrid.h"

namespace ffill {

namespace {

// Where the text of a caption starts inside its control.
int textLeft(QWidget* caption)
{
    if (auto* box = qobject_cast<QCheckBox*>(caption)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    }
    return 0;
}

QString captionText(QWidget* caption)
{
    if (auto* box = qobject_cast<QCheckBox*>(caption))
        return box->text();
    if (auto* l = qobject_cast<QLabel*>(caption))
        return l->text();
    return QString();
}

// A caption with a run of blanks in which a text box sits (as "对应Xls表中的第        列"),
// followed by the box's spinner.
QWidget* captionWithBox(QWidget* parent, QWidget* caption, QLineEdit* box, UpDown* spin)
{
    auto* host = new QWidget(parent);
    caption->setParent(host);
    box->setParent(host);
    caption->adjustSize();
    const QString text = captionText(caption);
    const int gapStart = text.indexOf(QStringLiteral("  "));
    int gapEnd = gapStart;
    while (gapEnd < text.size() && text[gapEnd] == QLatin1Char(' '))
        ++gapEnd;
    const QFontMetrics metrics(caption->font());
    const int x = textLeft(caption) + metrics.horizontalAdvance(text.left(gapStart));
    const int gapWidth = metrics.horizontalAdvance(text.mid(gapStart, gapEnd - gapStart));
    const int height = qMax(caption->height(), box->sizeHint().height());
    caption->move(0, (height - caption->height()) / 2);
    box->setGeometry(x + 1, 0, qMax(gapWidth - 2, 22), height);
    box->raise();
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* area = new QWidget(parent);
    host->setFixedSize(caption->width(), height);
    layout->addWidget(host);
    layout->addWidget(spin);
    layout->addStretch();
    area->setLayout(layout);
    return area;
}

// The width of a button that shows no more than its caption.
int captionWidth(const QPushButton* button)
{
    const QStyle* style = button->style();
    const int padding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 4;
    return qMin(button->sizeHint().width(), QFontMetrics(button->font()).horizontalAdvance(button->text()) + padding);
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(4);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    if (stretchAtEnd)
        layout->addStretch();
    return layout;
}

constexpr int kGridMinimumWidth = 360;
constexpr int kCompactGridMinimumWidth = 240;

} // namespace

void FFill::layOutControls()
{
    auto* main = new QVBoxLayout(PicMe);
    main->setContentsMargins(4, 4, 4, 0);
    main->setSpacing(4);
    // The address bar and the panels sit in a strip that scrolls sideways on a narrow screen.
    auto* controls = new QWidget(PicMe);
    auto* top = new QVBoxLayout(controls);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(4);

    // Address bar.
    auto* address = new QHBoxLayout;
    address->setSpacing(4);
    address->addWidget(Label1);
    address->addWidget(CmbUrls, 1);
    CmbUrls->setMinimumWidth(300);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdOpen, CmdBack, CmdRefresh, CmdStop,
                                                      ChIE, ChNoOpen, LParam, CmbParams, CmbVol,
                                                      CmdUpdate, CmdHelp, TV})
        address->addWidget(w);
    top->addLayout(address);

    auto* panels = new QHBoxLayout;
    panels->setSpacing(6);
    top->addLayout(panels);

    // Element lists.
    auto* lists = new QGridLayout(Frame2);
    lists->setContentsMargins(4, 4, 4, 4);
    lists->setHorizontalSpacing(4);
    lists->setVerticalSpacing(1);
    lists->addLayout(row({CmdInit, Label9, CmbList}), 0, 0, 1, 3);
    CmbList->setMinimumWidth(140);
    const QList<QLabel*> listLabels = {Label3, Label4, Label5, Label6, Label7, Label13};
    const QList<QListWidget*> elementLists = {List1, List2, List3, List4, List5, List6};
    for (int i = 0; i < 6; ++i) {
        const int r = 1 + (i / 3) * 2;
        const int c = i % 3;
        lists->addWidget(listLabels[i], r, c);
        lists->addWidget(elementLists[i], r + 1, c, Qt::AlignTop);
        elementLists[i]->setMinimumWidth(100);
        elementLists[i]->setMaximumWidth(150);
        elementLists[i]->setFixedHeight(104);
    }
    lists->setRowStretch(5, 1);
    panels->addWidget(Frame2);

    // Editing panel and script options.
    auto* editing = new QVBoxLayout;
    editing->setSpacing(2);
    editing->addWidget(Label8);
    TTest->setFixedHeight(52);
    TTest->setMinimumWidth(200);
    editing->addWidget(TTest);
    TNum->setFixedWidth(44);
    editing->addLayout(row({Label10, TNum, UpDown1}));
    editing->addLayout(row({CmdTest, CmdConfirm, CmdFile}));
    editing->addWidget(captionWithBox(PicMe, Label11, TCol, UpDown2));
    editing->addLayout(row({ChAll, ChMul}));
    TRange->setFixedWidth(64);
    editing->addLayout(row({Label12, TRange}));
    TAscN->setFixedWidth(24);
    editing->addLayout(row({ChMulNo, TAscN, UpDAcN}));
    editing->addWidget(captionWithBox(PicMe, ChInsert, TIndex, UpDown3));
    editing->addWidget(ChCode);
    editing->addLayout(row({CmdDelRows, CmdUpdateRec}));
    editing->addWidget(ChNoUpScript);
    editing->addStretch();
    panels->addLayout(editing);

    // Script grid, status line and runs.
    auto* script = new QVBoxLayout;
    script->setSpacing(2);
    // The run's ticker sits at the right of the grid's caption, where it takes nothing from
    // the status line and covers nothing of the grid while a run shows it.
    TTime->setFixedWidth(130);
    QSizePolicy tickerPolicy = TTime->sizePolicy();
    tickerPolicy.setRetainSizeWhenHidden(true);
    TTime->setSizePolicy(tickerPolicy);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(4);
    caption->addWidget(Label2);
    caption->addStretch();
    caption->addWidget(TTime);
    script->addLayout(caption);
    MS->setMinimumWidth(kGridMinimumWidth);
    script->addWidget(MS, 1);
    // The status line takes the whole width of its column, so that a long status does not
    // widen the window and the record a run has reached is in sight on a laptop's screen.
    LS->setSizePolicy(QSizePolicy::Ignored, LS->sizePolicy().verticalPolicy());
    script->addWidget(LS);
    script->addLayout(row({CmdTry, CmdFill, CmdSubmit, CmdNext, ChAuto}));
    panels->addLayout(script, 1);

    // Site choice, login and frames.
    auto* site = new QGridLayout(Frame1);
    site->setContentsMargins(4, 4, 4, 4);
    site->setVerticalSpacing(2);
    site->addWidget(CmbCustm, 0, 0, 1, 2);
    CmbCustm->setMinimumWidth(120);
    CmbCustm->setMaximumWidth(220);
    site->addWidget(Label15, 1, 0);
    site->addWidget(TUser, 1, 1);
    site->addWidget(Label16, 2, 0);
    site->addWidget(TPWD, 2, 1);
    site->addWidget(Label17, 3, 0);
    site->addWidget(CmbType, 3, 1);
    site->addWidget(ChKeepMe, 4, 0, 1, 2);
    auto* company = new QHBoxLayout(Pic2);
    company->setContentsMargins(0, 0, 0, 0);
    company->addWidget(Label20);
    company->addWidget(TCompany);
    site->addWidget(Pic2, 5, 0, 1, 2);
    site->addWidget(Pic, 6, 0, 1, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{TUser, TPWD})
        w->setMaximumWidth(140);
    CmbType->setMinimumWidth(160);

    auto* siteColumn = new QVBoxLayout;
    siteColumn->setSpacing(2);
    siteColumn->addWidget(Frame1);
    siteColumn->addWidget(ChFrames);
    TFrames->setFixedWidth(28);
    siteColumn->addLayout(row({Label18, TFrames, UpDF, CmdGetFrame}));
    siteColumn->addWidget(Label19);
    TToken->setMaximumWidth(160);
    siteColumn->addWidget(TToken);
    siteColumn->addStretch();
    panels->addLayout(siteColumn);

    // Data source and configuration.
    auto* data = new QVBoxLayout;
    data->setSpacing(2);
    data->addLayout(row({CmdXls, CmdUpRows}));
    LXls->setMaximumWidth(230);
    LXls->setWordWrap(true);
    data->addWidget(LXls);
    TPassword->setMaximumWidth(110);
    data->addLayout(row({Label14, TPassword}));
    data->addWidget(ChNoTitle);
    data->addLayout(row({CmdLoad, Cmdsave}));
    auto* kinds = new QGridLayout(Frame3);
    kinds->setContentsMargins(4, 2, 4, 2);
    kinds->addWidget(Optxls, 0, 0);
    kinds->addWidget(OptDBF, 0, 1);
    kinds->addWidget(OptMdb, 1, 0);
    kinds->addWidget(OptDoc, 1, 1);
    Frame3->setMaximumWidth(240);
    data->addWidget(Frame3);
    data->addLayout(row({ChXLS, CmdUpdateData}));
    TData->setFixedHeight(40);
    TData->setMaximumWidth(240);
    data->addWidget(TData);
    data->addStretch();
    panels->addLayout(data);

    auto* strip = new ControlStrip(controls, PicMe);
    // On a screen narrower than the controls' usual width the element lists keep their least
    // width, the editing and run buttons narrow to their captions and the script grid gives up
    // the rest of the width and scrolls.
    strip->setCompactSwitch([this](bool compact) {
        Frame2->setMaximumWidth(compact ? Frame2->minimumSizeHint().width() : QWIDGETSIZE_MAX);
        MS->setMinimumWidth(compact ? kCompactGridMinimumWidth : kGridMinimumWidth);
        for (QPushButton* button : {CmdTest, CmdConfirm, CmdDelRows, CmdUpdateRec, CmdTry, CmdFill, CmdSubmit,
                                    CmdNext})
            button->setMinimumWidth(compact ? captionWidth(button) : 0);
    });
    main->addWidget(strip);
    // The browser takes the rest of the window.
    WB->setMinimumHeight(120);
    main->addWidget(WB, 1);
}

} // namespace ffill
