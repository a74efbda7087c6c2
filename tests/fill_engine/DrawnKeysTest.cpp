// Keys a survey draws anew at each load, its questions in another order each time: the keys of a
// record's rows are found again by their questions; a question that no field answers any more
// stops the record (before any row is written), naming the field and its question.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "PageFillHarness.h"
#include "fill_engine/DrawnKeys.h"
#include "page_host/PageLocator.h"
#include "script_editor/ScriptRows.h"

using namespace ffill;
using namespace ffill::test;
using namespace ffill::Locator;

TEST(DrawnKeys, AQuestionNoFieldAnswersAnyMoreStopsTheRecordNamingTheFieldAndItsQuestion)
{
    PageFillHarness& h = PageFillHarness::get();
    ASSERT_TRUE(h.open("/component_survey.html"));
    // The survey's three text fields are inputs 0, 3 and 4.
    QJsonArray keys;
    for (const int i : {0, 3, 4})
        keys.append(QJsonArray{h.call("getProperty", {byTag("INPUT", i), "id"}).value.toString(), kTextKind});
    QJsonArray args;
    args.append(keys);
    const JsResult noted = h.call("placesOf", args);
    ASSERT_TRUE(noted.ok) << noted.error.toStdString();
    QHash<QString, QJsonObject> places;
    QList<PageFillRow> rows;
    QString cityKey;
    for (const QJsonValue& place : noted.value.toArray()) {
        const QString key = place.toObject().value("key").toString();
        places.insert(key, place.toObject());
        rows << scriptRow(KindText, "id", key, "", "答案");
        if (place.toObject().value("question").toString() == "所在城市")
            cityKey = key;
    }
    ASSERT_FALSE(cityKey.isEmpty());

    ASSERT_TRUE(h.open("/component_survey.html"));
    EXPECT_FALSE(findDrawnKeys(h.context().document, places, rows).has_value()) << "every question is there";

    ASSERT_TRUE(h.open("/component_survey.html?renamed"));
    const std::optional<UnplacedValue> missing = findDrawnKeys(h.context().document, places, rows);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->reason, UnplacedValue::Reason::FieldMissing);
    EXPECT_EQ(missing->field, cityKey + "（所在城市）");
    EXPECT_EQ(missing->value, "答案");
    // A row that has nothing to write stops nothing.
    for (PageFillRow& row : rows)
        row.value.clear();
    EXPECT_FALSE(findDrawnKeys(h.context().document, places, rows).has_value());
}
