#pragma once
// The status bar SB: six panels, numbered 1 to 6 as the handlers address them:
// 1 "主页" (double click offers the home pages), 2 the contact line, 3 the date, 4 the time,
// 5 the page title, 6 the page address.
#include <QStatusBar>

class QLabel;
class QTimer;

namespace ffill {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    static constexpr int kPanels = 6;
    static constexpr int kTitlePanel = 5;
    static constexpr int kAddressPanel = 6;
    QLabel* panel(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

signals:
    // A double click on panel `index` (1-based).
    void panelDoubleClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateClock();
    QList<QLabel*> panels_;
    QTimer* clock_;
};

} // namespace ffill
