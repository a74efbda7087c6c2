#pragma once
// Paces the paints of a top-level window while a long series of small changes runs in it (an
// auto-submit run moving the script grid's current row, filling the lists, enabling buttons
// and loading pages, record after record). Every paint shows the whole window anew, which
// costs a few milliseconds however small the change; while the throttle lives, the window is
// painted at most once per interval, showing everything changed meanwhile. The widgets' state
// changes at once as before; only its showing is paced. When the throttle goes, a paint held
// back is made at once.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace ffill {

class PaintThrottle : public QObject {
public:
    // The paints of the window that `widget` lies in, at most one per `intervalMs`.
    PaintThrottle(QWidget* widget, int intervalMs);
    ~PaintThrottle() override;
    PaintThrottle(const PaintThrottle&) = delete;
    PaintThrottle& operator=(const PaintThrottle&) = delete;

    // The pace of an auto-submit run: four paints a second.
    static constexpr int kRunIntervalMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintHeldBack();

    QPointer<QWidget> window_;
    int intervalMs_;
    QElapsedTimer sincePaint_;
    QTimer due_;
    bool held_ = false;
};

} // namespace ffill
