#pragma once
// The volunteer defaults window FZYZDefault ("志愿者默认设置项"): one default per field that the
// registration site demands but the workbook usually lacks (nationality, ID type, sex, political
// status, ethnic group, native place, residence and service areas, education, employment, ...),
// per volunteer station. The defaults are the shared texts of Sites::Vol, which the try-fill
// puts into a record whose cell for that field is empty; the window restores itself from the
// station's saved file (VolParamsFile.h).
//
// It lies inside the main window, over the browser. Loading it does not change the shared
// texts: only the confirm button "设置默认值" (after its question) and the close box copy the
// window's values into them and save the station's file. While it is loaded (DefaultsLoaded)
// the close box saves and hides it; the station combos unload it, dropping unconfirmed edits.
#include <QFrame>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ffill {

class FFill;

class VolunteerDefaultsWindow : public QFrame {
    Q_OBJECT
public:
    explicit VolunteerDefaultsWindow(FFill& window);

    // Controls under their documented names.
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* ChGuess = nullptr;
    QPlainTextEdit* TNames = nullptr;
    QToolButton* CloseBox = nullptr;
    QComboBox *CmbCountry = nullptr, *CmbIDType = nullptr, *CmbSex = nullptr, *CmbPolitical = nullptr,
              *CmbEthetic = nullptr, *CmbBirthFrom = nullptr, *CmbNative2 = nullptr, *CmbNative3 = nullptr,
              *CmbNative4 = nullptr, *CmbHouse = nullptr, *CmbHouse2 = nullptr, *CmbHouse3 = nullptr,
              *CmbHouse4 = nullptr, *CmbEduDegree = nullptr, *CmbJob = nullptr, *CmbInvite = nullptr,
              *CmbWork = nullptr, *CmbWork2 = nullptr, *CmbWork3 = nullptr, *CmbWork4 = nullptr,
              *CmbVolType = nullptr, *CmbWorkType = nullptr;

    void Form_Load();
    void Command1_Click();
    void ChGuess_Click();
    // The level-2 to level-4 combos when they lose the focus: the text trimmed of blanks and
    // cut to 10 characters; empty becomes "首项".
    void validateLevel(QComboBox* combo);

    // The combo's value as the file keeps it: its index when it has a selection, else its text.
    static bool hasSelection(const QComboBox* combo);

protected:
    // Form_Unload: while loaded, saves and hides instead of closing.
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOutControls();
    QComboBox* fixedList(const char* name, const QStringList& items);
    QComboBox* levelCombo(const char* name);
    // The combos in the file's order.
    QList<QComboBox*> fileOrder() const;
    QString stationCode() const;
    void setCities(int station);
    void setFirstUseValues();
    void applyFile(const QString& path);
    void applyLine(QComboBox* combo, const QString& line);
    // Copies the values into the shared texts and saves the station's file; a file that
    // cannot be written is reported.
    void confirmValues();

    FFill& w;
};

// The operations of the site handlers: shown (loaded first when it is not), hidden, unloaded.
void showVolunteerDefaults(FFill& w);
void hideVolunteerDefaults(FFill& w);
void unloadVolunteerDefaults(FFill& w);
// The loaded window, or nullptr.
VolunteerDefaultsWindow* volunteerDefaultsWindow(FFill& w);

} // namespace ffill
