#pragma once
// A spare browser window ("访问统计") that unloads itself as soon as it is loaded, so that it
// never shows: asked to show, it closes and deletes itself instead.
#include <QWidget>

class QWebEngineView;

namespace ffill {

class FWebSt : public QWidget {
    Q_OBJECT
public:
    explicit FWebSt(QWidget* parent = nullptr);

    QWebEngineView* WB = nullptr;

    void setVisible(bool visible) override;

private:
    void Form_Load();
};

} // namespace ffill
