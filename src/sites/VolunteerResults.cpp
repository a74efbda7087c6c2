#include "sites/VolunteerResults.h"

#include <QCheckBox>
#include <QLabel>

#include "data_source/OfficeWorkbook.h"
#include "fill_engine/SubmitStatus.h"
#include "fill_engine/TryFillStatus.h"
#include "main_window/FFill.h"
#include "sites/FailedList.h"
#include "sites/SubmitJudgement.h"
#include "sites/Sites.h"

namespace ffill {

namespace {

void showRecordStatus(FFill& w, const QString& text)
{
    if (w.ChAuto->isChecked())
        w.LS->setText(recordStatusLine(w.CurRecordRow, w.UsedRowCount, w.ChNoTitle->isChecked()) + text);
}

} // namespace

QString GetSheetRowText(FFill& w, int row)
{
    if (!w.XlsBook)
        return QString();
    const auto range = w.XlsBook->usedRange();
    const int firstColumn = range ? range->firstColumn : 1;
    QString text;
    for (const QString& cell : w.XlsBook->readRowTexts(row, firstColumn, w.LastUsedColumn))
        text += cell + QLatin1Char('\t');
    return text;
}

void recordVolunteerSuccess(FFill& w)
{
    writeRecordStatus(w, w.CurRecordRow, kSubmitSucceeded);
    ++w.SubmitOkCount;
    showRecordStatus(w, kSubmitSucceeded + QStringLiteral("！"));
}

void recordVolunteerFailure(FFill& w, const QString& reason)
{
    showRecordStatus(w, reason);
    w.FailRecordText = GetSheetRowText(w, w.CurRecordRow);
    writeRecordStatus(w, w.CurRecordRow, reason);
    w.sites->FailedList.WriteFailedList(w.DesktopDir, kFailedListFileName, w.FailHeader, w.FailRecordText, reason,
                                        w.FailLogState);
    w.FailLogState = 1;
    ++w.SubmitFailCount;
}

void closeVolunteerFailedList(FFill& w)
{
    qint16 close = 2;
    w.sites->FailedList.WriteFailedList(w.DesktopDir, kFailedListFileName, w.FailHeader, w.FailRecordText,
                                        w.FailReason, close);
}

} // namespace ffill
