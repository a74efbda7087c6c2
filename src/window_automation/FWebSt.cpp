#include "window_automation/FWebSt.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace ffill {

FWebSt::FWebSt(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FWebSt"));
    setWindowTitle(QStringLiteral("访问统计"));
    setAttribute(Qt::WA_DeleteOnClose);
    WB = new QWebEngineView(this);
    WB->setObjectName(QStringLiteral("WB"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WB);
}

void FWebSt::setVisible(bool visible)
{
    if (visible) {
        Form_Load();
        return;
    }
    QWidget::setVisible(false);
}

void FWebSt::Form_Load()
{
    close();
}

} // namespace ffill
