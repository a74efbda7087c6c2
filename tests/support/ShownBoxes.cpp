#include "support/ShownBoxes.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace ffill::test {

namespace {
const char* const kAnswers = "FFILL_ANSWERS";
} // namespace

ShownBoxes::ShownBoxes(int count, int limitMs) : count_(count), limitMs_(limitMs)
{
    if (qEnvironmentVariableIsSet(kAnswers))
        scriptedAnswers_ = qgetenv(kAnswers);
    qunsetenv(kAnswers);
    qApp->installEventFilter(this);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(50);
}

ShownBoxes::~ShownBoxes()
{
    qApp->removeEventFilter(this);
    timer_.stop();
    restoreScriptedAnswers();
}

void ShownBoxes::restoreScriptedAnswers()
{
    if (restored_)
        return;
    restored_ = true;
    if (scriptedAnswers_)
        qputenv(kAnswers, *scriptedAnswers_);
}

bool ShownBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) && ++shown_ >= count_)
        restoreScriptedAnswers();
    return false;
}

void ShownBoxes::look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != box_) {
        box_ = box;
        open_.start();
    }
    if (box_ && box_->isVisible() && open_.elapsed() > limitMs_) {
        box_->reject();
        box_ = nullptr;
        ++closed_;
    }
}

} // namespace ffill::test
