#pragma once
// Forms of today's component libraries, the same in both browsers, along the user's whole road:
// the page opened and initialised, every listed field selected in its list, tested and
// confirmed, the workbook of eight records chosen, "自动提交" ticked and "录入" clicked; the
// server counts what the page's own request posted.
//  - fixtures/component_angular.html: a reactive form as Angular writes it, its fields bound by
//    formcontrolname and no name, empty comments "<!---->" of its control flow around the ID
//    number and the city select, radio buttons grouped by their binding alone; every field
//    required. Its cities come from its server right after the load, half a second later: the
//    page counts as open once they are in.
//  - fixtures/component_element.html: Element Plus on Vue 3 (the library itself), the form on one
//    line with an icon's SVG xmlns address before the check box, a <button type="button">
//    that submits by its click handler, ids (and the radio group's name) drawn anew at each load.
//    Its select is drawn by the library with no native select behind it: it is not mapped.
//  - fixtures/component_element_ui.html: Element UI 2 on Vue 2, text fields named "submitter"
//    and "image_url", a radio group whose buttons have no name (role="radiogroup" around them).
//  - fixtures/component_antd.html: Ant Design Vue 4, a text field and a radio group whose
//    buttons have no name inside the library's group element.
//  - fixtures/component_survey.html: a survey whose keys are drawn anew and whose questions of
//    each kind come in another order at every load.
// The records name the radio buttons by value and by label text in turn.
#include <QString>

#include "support/OfficeWindow.h"

namespace ffill::test {

class ComponentFormsSuite : public OfficeWindowSuite {
protected:
    enum class Browser { Embedded, External };

    static void startSuite(Browser browser);
    void SetUp() override;

    static void expectEveryRecordPostedOnceOnTheAngularForm();
    static void expectEveryRecordPostedOnceOnTheElementPlusForm();
    static void expectEveryRecordPostedOnceOnTheElementUiForm();
    static void expectEveryRecordPostedOnceOnTheAntDesignForm();
    static void expectEveryAnswerUnderItsQuestionOnTheShuffledSurvey();

private:
    static inline Browser browser_ = Browser::Embedded;
};

} // namespace ffill::test
