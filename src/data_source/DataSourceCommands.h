#pragma once
// Handlers of the data-source commands: the workbook choice, the record count, the no-title-row
// box and the source kinds that are refused.
#include <QObject>

#include "common/Dispatcher.h"

namespace ffill {

class FFill;

class DataSourceCommands : public QObject {
    Q_OBJECT
public:
    explicit DataSourceCommands(FFill& window);

    // "数据源...": choose the workbook. The workbook is not opened here; a workbook that another
    // one replaces is saved when it holds results and closed.
    void CmdXls_Click(Origin origin = Origin::Code);
    // "更新记录数": open the workbook when needed, measure it and report the record count, or
    // refuse a source with fewer than two records.
    void CmdUpRows_Click(Origin origin = Origin::Code);
    // "无标题行": confirm that the sheet has no title row; the first record moves up one row.
    void ChNoTitle_Click(Origin origin = Origin::Code);
    // FoxPro, Access and Word sources are refused: the Excel kind is chosen again, with a beep.
    void OptDBF_Click(Origin origin = Origin::Code);
    void OptMdb_Click(Origin origin = Origin::Code);
    void OptDoc_Click(Origin origin = Origin::Code);

private:
    // Customised site 7 first offers its workbook template. False when no source is to be chosen.
    bool offerVolunteerTemplate();
    // Warns about a workbook that another program holds open, then ends the office.
    void warnWorkbookInUse();
    void refuseSourceKind();

    FFill& w;
};

} // namespace ffill
