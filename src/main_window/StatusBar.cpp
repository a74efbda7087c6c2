#include "main_window/StatusBar.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace ffill {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), clock_(new QTimer(this))
{
    setSizeGripEnabled(true);
    const QStringList texts = {QStringLiteral("主页"), QStringLiteral("自动填表，批量提交"),
                               QString(), QString(), QStringLiteral("网页标题"),
                               QStringLiteral("网址")};
    const int stretch[] = {0, 0, 0, 0, 1, 2};
    for (int i = 0; i < kPanels; ++i) {
        auto* label = new QLabel(texts[i], this);
        label->setObjectName(QStringLiteral("SBPanel%1").arg(i + 1));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        // Page titles and addresses are shown as the page gives them, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        addPermanentWidget(label, stretch[i]);
        panels_ << label;
    }
    panels_[0]->setToolTip(QStringLiteral("双击打开主页"));
    panels_[4]->setMinimumWidth(120);
    panels_[5]->setMinimumWidth(160);
    updateClock();
    connect(clock_, &QTimer::timeout, this, &StatusBar::updateClock);
    clock_->start(1000);
}

QLabel* StatusBar::panel(int index) const
{
    return index >= 1 && index <= kPanels ? panels_[index - 1] : nullptr;
}

QString StatusBar::panelText(int index) const
{
    QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* p = panel(index))
        p->setText(text);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int index = panels_.indexOf(qobject_cast<QLabel*>(watched));
        if (index >= 0)
            emit panelDoubleClicked(index + 1);
    }
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panels_[2]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[3]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace ffill
