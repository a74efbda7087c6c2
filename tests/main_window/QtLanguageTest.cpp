// The window speaks one language: the standard buttons of its message boxes and its file
// dialogs are Chinese, as the user meets them (boxes and dialogs really shown, not answered
// from a script).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "support/QStringPrinting.h"
#include "support/UiDriver.h"

using namespace ffill;
using namespace ffill::test;

namespace {

// A caption as it reads on the screen: the mnemonic's marker dropped.
QString shown(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Looks at the next modal dialog the program shows: `look` reads it and closes it. The scripted
// answers of boxes and file dialogs are put aside until then, so that this dialog is really
// shown and the ones after it are answered again as in every other test.
class NextDialog {
public:
    explicit NextDialog(std::function<void(QWidget*)> look) : look_(std::move(look))
    {
        for (const char* name : {"FFILL_ANSWERS", "FFILL_FILE_ANSWERS"}) {
            saved_.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || seen_)
                return;
            seen_ = true;
            restore();
            look_(dialog);
        });
        timer_.start(50);
    }
    ~NextDialog()
    {
        timer_.stop();
        restore();
    }
    bool seen() const { return seen_; }

private:
    void restore()
    {
        for (const auto& [name, value] : saved_) {
            if (!value.isEmpty())
                qputenv(name, value);
        }
        saved_.clear();
    }

    std::function<void(QWidget*)> look_;
    QList<QPair<const char*, QByteArray>> saved_;
    QTimer timer_;
    bool seen_ = false;
};

QStringList buttonCaptions(QMessageBox* box)
{
    QStringList captions;
    for (QAbstractButton* button : box->buttons())
        captions << shown(button->text());
    captions.sort();
    return captions;
}

TEST(QtLanguage, BoxesAndFileDialogsShowChineseCaptions)
{
    UiDriver ui;
    ASSERT_TRUE(ui.start());
    ui.showActive();
    const QString demo = QFileInfo(QStringLiteral(FFILL_PROGRAM_PATH)).absolutePath() + QStringLiteral("/demo");

    // 载入设置 of the demo configuration asks whether to open its page: a yes/no box.
    QStringList yesNo;
    {
        ASSERT_TRUE(ui.answerFileDialog(demo + "/form.ini"));
        NextDialog next([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr) << "a box was expected";
            yesNo = buttonCaptions(box);
            box->button(QMessageBox::No)->click();
        });
        // The file dialog's answer is read before the box comes.
        qputenv("FFILL_FILE_ANSWERS", ui.fileAnswersPath().toUtf8());
        ui.click("CmdLoad");
        EXPECT_TRUE(next.seen());
    }
    EXPECT_EQ(yesNo, QStringList({"否(N)", "是(Y)"}));

    // The first 试 填 gives its tip in an information box.
    QStringList ok;
    {
        NextDialog next([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr) << "a box was expected";
            ok = buttonCaptions(box);
            box->button(QMessageBox::Ok)->click();
        });
        ui.click("CmdTry");
        EXPECT_TRUE(next.seen());
    }
    EXPECT_EQ(ok, QStringList({"确定"}));

    // 数据源... shows the file dialog; it is cancelled.
    QStringList captions;
    {
        NextDialog next([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr) << "a file dialog was expected";
            for (QLabel* label : files->findChildren<QLabel*>())
                captions << shown(label->text());
            for (QAbstractButton* button : files->findChildren<QDialogButtonBox*>().value(0)->buttons())
                captions << shown(button->text());
            files->reject();
        });
        ui.click("CmdXls");
        EXPECT_TRUE(next.seen());
    }
    for (const char* caption : {"查找范围：", "文件名称(N)：", "文件类型：", "打开(O)", "取消"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption << " in " << captions.join(QLatin1Char('|')).toStdString();
}

} // namespace
