#pragma once
// Auto-submit runs of 8 records over forms that work on what a person types, the same in both
// browsers (fixtures/typed_*.html), along the busy forms' road (BusyPagesSuite): an order whose
// total the page computes on keyup, a weight field and an ID field that keep digits only, a
// date field whose mask writes "-" after the year and the month, an amount the page shows and
// posts in the accounting format, an amount a page posts as a JSON number, a form whose script
// posts its own state, which a widget's read-only box the program can write never reaches, and
// an Element UI 2 form whose date picker opens its panel on the focus. The server counts what
// each record posted.
#include "support/BusyPagesSuite.h"

namespace ffill::test {

class TypedValuesSuite : public BusyPagesSuite {
protected:
    // The busy forms' window, with the answers of the typed forms.
    static void startTypedSuite(Browser browser);

    // Every record posted once with its total right, the run's closing box alone.
    static void expectTotalsComputedOnKeyupArePostedRight();
    // The records whose weight is a whole number posted once and right; the one with a decimal
    // point stops the run before its click naming the field, its value and what the page left,
    // and a second "录入" stops on it again: nothing wrong is ever posted.
    static void expectAWeightThePageTakesThePointOutOfStopsItsRecord();
    // Resident IDs into a field that keeps digits only: the records before the first ID that
    // ends in its check letter X are posted once and right; that record stops the run before
    // its click naming the field, the ID and the digits the page left, nothing is counted for
    // it, and a second "录入" stops on it again.
    static void expectAnIdThePageTakesTheCheckLetterOutOfStopsItsRecord();
    // Office dates written "2024/1/12" into a field whose own mask keeps the digits and
    // regroups them ("2024-11-2"): the records whose month and day have two digits are posted
    // once and right; the first regrouped one stops the run before its click naming the
    // field, the date written and the one shown, and a second "录入" stops on it again.
    static void expectADateTheMaskRegroupsStopsItsRecord();
    // Every amount posted once as the page formats it, no stop.
    static void expectAmountsInThePagesFormatAreSentWithoutStop();
    // Amounts of the workbook (500000, 1000000, 0.00001, ...) posted by the page as JSON
    // numbers: every record posted once, the run never stops.
    static void expectAmountsPostedAsJsonNumbersAreSentWithoutStop();
    // An Element UI 2 form with a date picker: every name and date in the page's model and
    // posted once, the run never stops.
    static void expectDatesOfAnElementUiPickerArePosted();
    // The run stops after record 1 naming the province, "四川省" and the empty value sent; the
    // next "录入" runs the rest to the end: every record posted once.
    static void expectAFieldThePageDidNotSendStopsTheRunAfterItsRecord();
    // The same form's first record filled and submitted by hand: the box names the province
    // after the submission, and the record counts as sent.
    static void expectAFieldThePageDidNotSendIsNamedAfterASubmissionByHand();
};

} // namespace ffill::test
