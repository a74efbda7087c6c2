#include "support/ShownBoxes.h"

#include <QApplication>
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
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start(50);
}

ShownBoxes::~ShownBoxes()
{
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

void ShownBoxes::look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != box_) {
        box_ = box;
        open_.start();
        if (box_ && ++shown_ >= count_)
            restoreScriptedAnswers();
    }
    if (box_ && box_->isVisible() && open_.elapsed() > limitMs_) {
        box_->reject();
        box_ = nullptr;
        ++closed_;
    }
}

} // namespace ffill::test
