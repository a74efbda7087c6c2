#pragma once
// The next message boxes really shown on the screen, as the program shows them to a user: the
// scripted answers (FFILL_ANSWERS) are put aside until `count` boxes were shown (or the object
// goes), later boxes take them again. A box that stays open longer than the limit is closed (as
// with Escape), so that a box nobody answers fails the test instead of hanging it.
//
//   ShownBoxes shown(1, 10000);
//   ... the program shows a box that something else must answer ...
//   EXPECT_EQ(shown.closedAfterLimit(), 0);
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QMessageBox;

namespace ffill::test {

class ShownBoxes : public QObject {
public:
    ShownBoxes(int count, int limitMs);
    ~ShownBoxes();
    ShownBoxes(const ShownBoxes&) = delete;
    ShownBoxes& operator=(const ShownBoxes&) = delete;

    // How many boxes were closed because they stayed open longer than the limit.
    int closedAfterLimit() const { return closed_; }

protected:
    // Counts each box as it is shown: a box that something answers at once is counted too, so
    // the scripted answers come back for the boxes after it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();
    void restoreScriptedAnswers();

    int count_;
    int limitMs_;
    int shown_ = 0;
    int closed_ = 0;
    bool restored_ = false;
    std::optional<QByteArray> scriptedAnswers_;
    QTimer timer_;
    QPointer<QMessageBox> box_;
    QElapsedTimer open_;
};

} // namespace ffill::test
