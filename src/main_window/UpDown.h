#pragma once
// An up-down spinner bound to a text box (its buddy). A step reads the buddy's number, moves
// it by one within Min..Max and writes it back through the dispatcher, so the buddy's change
// handler runs as it does for any text set by the program. The range may be empty (Max below
// Min, for example a maximum of -1 on a page without frames); a step then changes nothing.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace ffill {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int min, int max, QWidget* parent = nullptr);

    QLineEdit* buddy() const { return buddy_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    void setMin(int value) { min_ = value; }
    void setMax(int value) { max_ = value; }
    // The buddy's number (leading digits, as the old control read it).
    int Value() const;

    // One step as a click on an arrow does it.
    void stepUp();
    void stepDown();

signals:
    void changed();

private:
    void step(int delta);
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int min_;
    int max_;
};

} // namespace ffill
