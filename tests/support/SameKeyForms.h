#pragma once
// Loopback forms whose submit element shares its key with another element of the page, as web
// applications build them: a header whose switch, in a form of its own, has the name of the user
// form's submit (its ids drawn anew at every load, the page's script posting each form itself);
// a form with its submit twice, a copy in a closed details block first; a form with a Save at
// the top and at the bottom. And a wizard's step whose button the page replaces once a code is
// typed. Along the user's road in either browser: the page opened and initialised, the text
// fields and the submit tested and confirmed, eight records run. The server counts what each
// form received.
#include <QString>
#include <QStringList>

namespace ffill::test {

class OfficeWindow;

struct SameKeyForm {
    const char* what;
    QString page;
    // The text fields the user confirms (List1's items, worksheet columns 1, 2), as the form
    // posts them.
    QStringList fields;
    // What List5 shows, and the item of the submit the user picks.
    QStringList submitItems;
    QString submitItem;
    // The script row the confirmation writes for it (key type and key).
    QStringList submitRow;
    // The submit's name and the value its post carries (the element pressed).
    QString submitName;
    QString submitValue;
    // The user tests the submit once before any field (the script then names none: the listed
    // fields tell the record's form), and once more after them.
    bool submitTestedFirst = false;
};

const QList<SameKeyForm>& sameKeyForms();

// Makes the server answer the forms: the header page with its ids drawn anew, the user form's
// answer ("/samekey_answer") and the header's ("/samekey_refresh").
void serveSameKeyForms(OfficeWindow& window);

enum class SameKeyBrowser { Embedded, External };

// The form opened in `browser`, initialised, its fields and its submit tested and confirmed by
// the user (the submit's test presses the element that the run presses: one post of the tested
// values, none of another form), then eight records run: each posted once with its values and
// the shown submit's value, no other form posted, the run's closing box alone.
void expectEachRecordPostedOnce(OfficeWindow& window, SameKeyBrowser browser, const SameKeyForm& form);

// The header page whose Add posts the header's form by the page's script, and the header's own
// button confirmed as the submit, whose form the browser submits (a load of the page): the
// test and confirmation as above, then the run stops on its first record, naming it and the
// other form's post; the user form is never posted and nothing is counted.
void expectAnotherFormsPostStopsTheRecord(OfficeWindow& window, SameKeyBrowser browser);

// The wizard's step: the code tested (the page then replaces "下一步") and confirmed; the test
// of "下一步" says in a box that the page no longer has it, and 确认 stays disabled.
void expectATestThatCannotPressSaysSo(OfficeWindow& window, SameKeyBrowser browser);

} // namespace ffill::test
