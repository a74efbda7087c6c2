#include "main_window/OwnFiles.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/DownloadHelper.h"
#include "common/DownloadRequest.h"
#include "data_source/SubmittedRows.h"
#include "fill_engine/KeyHelper.h"
#include "main_window/InputHelper.h"
#include "main_window/UpdateCommand.h"

namespace ffill {

bool isDataFolderFile(const QString& fileName)
{
    static const QRegularExpression stationFile(QStringLiteral("^(VolParams|Custom7)[A-Za-z0-9]*\\.ini$"));
    return fileName == kUpdatePackage || stationFile.match(fileName).hasMatch();
}

bool isUserFolderFile(const QString& fileName)
{
    static const QStringList names = {kSubmittedRowsFile, kInputHelperProgram, kKeyHelperProgram,
                                      kDownloadHelperProgram, kDownloadRequestFile};
    return names.contains(fileName);
}

} // namespace ffill
