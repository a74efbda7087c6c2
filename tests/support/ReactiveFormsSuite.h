#pragma once
// Forms written with today's front-end frameworks (fixtures/reactive_react.html with React 18,
// reactive_vue.html with Vue 3), the same in both browsers, along the user's whole road: the
// page opened and initialised, each element tested and confirmed, the workbook chosen,
// "自动提交" ticked and "录入" clicked; the server counts what the page's script posted. Each
// form carries, besides its controlled text fields, selects (a city list that follows the
// province), radio group and check box: a select whose handler clears a dependent text field
// (the ID number), a log-in box in the page's header with the name of the form's own user-name
// field, a form whose id is its submit button's name, and a select whose options "请选择" and
// "不限" share the value "". With ?clear=phone the page clears the phone after every write.
// The embedded and the external browser's test programs each hold a suite built on it.
#include <QString>

#include "support/OfficeWindow.h"

namespace ffill::test {

class ReactiveFormsSuite : public OfficeWindowSuite {
protected:
    enum class Browser { Embedded, External };

    static void startSuite(Browser browser);
    void SetUp() override;

    // The form at `path` initialised, its ten elements tested and confirmed (the submit
    // button's test posts the tested values once), every record run: each posted once with
    // every field right, the run's closing box alone.
    static void expectEveryRecordPostedOnce(const QString& path);
    // The same script run on the form that clears the phone again after every write: the run
    // stops on the first record naming the phone, its value and what the page left, and
    // nothing is posted.
    static void expectAFieldThePageClearsStopsTheRecord(const QString& path);

private:
    static void openByUser(const QString& path);
    static void confirmScript();
    // The page opened, "初始化表单" clicked and the script built by 测试 and 确认; false when a
    // step failed the test.
    static bool scriptBuiltByUser(const QString& path);
    static void runRecords(const QString& book);
    static inline Browser browser_ = Browser::Embedded;
};

} // namespace ffill::test
