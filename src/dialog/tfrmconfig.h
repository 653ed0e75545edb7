#pragma once

#include <QDialog>
#include <QSet>

#include <functional>
#include <vector>

class AALabel;
class BoardView;
class ColorPicker;
class DateTimePicker;
class DayLinesDialog;
class FileNameEdit;
class IntegerEdit;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class ScheduleTable;
struct DialogKey;
struct DialogPage;

// The settings dialog. Created anew for each opening: creating it loads every control from
// the settings file, and the change handlers preview the values on the board at once. OK
// writes the keys its pages hand back (tfrmconfig_<page>.cpp builds each page with its
// controls, connections and keys; tfrmconfig_pages.cpp lists them); each font button writes
// its label's font section as soon as the font dialog closes. Nothing else writes.
class TfrmConfig : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmConfig(BoardView &board, QWidget *parent = nullptr);
    ~TfrmConfig() override;

    // Modal run that survives the dialog hiding itself while a font dialog is open.
    int exec() override;
    void done(int result) override;

    // Whether LoadConfig gave the key's control its stored value (or the user set it since).
    // OK writes only such keys, so a value that was never loaded can't overwrite the file.
    bool isLoaded(const QString &key) const { return m_loaded.contains(key); }
    // The keys OK writes, in the order it writes them; opening loads them in the same order.
    const std::vector<DialogKey> &keys() const { return m_keys; }

    // Called before each key that SaveConfig writes; tests use it to watch the order and
    // to make a write fail.
    std::function<void(const QString &key)> beforeWrite;

    // Controls, page by page.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr, *TabSheet5 = nullptr;
    // "系统"
    QLabel *Label5 = nullptr;
    DateTimePicker *date = nullptr;
    DateTimePicker *Time = nullptr;
    QGroupBox *GB_mode = nullptr;
    QRadioButton *RB_Full = nullptr;
    QRadioButton *RB_user = nullptr;
    IntegerEdit *edt_width = nullptr;
    IntegerEdit *edt_height = nullptr;
    IntegerEdit *edt_left = nullptr;
    IntegerEdit *EDT_top = nullptr;
    QGroupBox *GB_back = nullptr;
    QLabel *Label6 = nullptr; // "图片"
    QLabel *Label7 = nullptr; // "纯色"
    FileNameEdit *file_back = nullptr;
    ColorPicker *color_back = nullptr;
    // "文字"
    QLineEdit *title1 = nullptr;
    QLineEdit *title2 = nullptr;
    QCheckBox *cb_Center_Title1 = nullptr;
    QCheckBox *cb_Center_Title2 = nullptr;
    QComboBox *cbb_nyr = nullptr;
    QComboBox *cbb_sfm = nullptr;
    QComboBox *cbb_week = nullptr;
    QComboBox *cbb_diff = nullptr;
    QCheckBox *cb_showNYR = nullptr;
    QCheckBox *cb_showSFm = nullptr;
    QCheckBox *cb_showWeek = nullptr;
    QPushButton *btn_font_1 = nullptr;
    QPushButton *btn_font_2 = nullptr;
    QPushButton *btn_font_nyr = nullptr;
    QPushButton *btn_font_sfm = nullptr;
    QPushButton *btn_font_week = nullptr;
    QPushButton *btn_font_diff = nullptr;
    // "模拟钟"
    QCheckBox *cb_ShowClock = nullptr;
    ColorPicker *c_hour = nullptr;
    ColorPicker *C_min = nullptr;
    ColorPicker *C_sec = nullptr;
    ColorPicker *c_MajorTicks = nullptr;
    ColorPicker *c_center1 = nullptr;
    ColorPicker *c_center = nullptr;
    // "更多": the desktop's choices, kept in section Desktop
    QCheckBox *cb_notice = nullptr;
    QCheckBox *cb_noticeFlash = nullptr;
    QCheckBox *cb_allWorkspaces = nullptr;
    QSpinBox *sp_opacity = nullptr;
    QSlider *tb_opacity = nullptr; // follows sp_opacity
    QLabel *lbl_compositor = nullptr; // shown where opacity can't take effect
    QLabel *lbl_workspaces = nullptr; // shown where all workspaces can't
    QCheckBox *cb_autostart = nullptr;
    // "日程": the events and lines of the day, kept in section Schedule
    ScheduleTable *tbl_schedule = nullptr;
    QPushButton *btn_addEvent = nullptr;
    QPushButton *btn_deleteEvent = nullptr;
    QPushButton *btn_import = nullptr;
    QPushButton *btn_export = nullptr;
    QComboBox *cbb_eventTitle = nullptr; // 标题1, 标题2
    QCheckBox *cb_holdToDayEnd = nullptr;
    QSpinBox *sp_rotate = nullptr; // seconds; 0 shows the next event only
    QCheckBox *cb_countToday = nullptr;
    FileNameEdit *file_calendar = nullptr; // a file or an address
    QPushButton *btn_dayLines = nullptr;
    QLabel *lbl_dayLines = nullptr; // sums up the lines of the day
    DayLinesDialog *dlg_dayLines = nullptr;
    // below the pages
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;

    // Handlers. Those that raise an error end there; the error is shown the way the
    // application shows errors and the dialog goes on.
    void FormCreate();
    void LoadConfig();
    void SaveConfig();
    void btnokClick();
    void btncancelClick();
    void btn_font_1Click();
    void btn_font_2Click();
    void btn_font_nyrClick();
    void btn_font_sfmClick();
    void btn_font_weekClick();
    void btn_font_diffClick();
    void title1Change();
    void title2Change();
    void cb_showNYRClick();
    void cb_showSFmClick();
    void cb_showWeekClick();
    void cb_ShowClockClick();
    void RB_FullClick();
    void RB_userClick();
    void edt_widthChange();
    void edt_heightChange();
    void edt_leftChange();
    void EDT_topChange();
    void file_backChange();
    void color_backChange();
    void C_hourChange();
    void C_minChange();
    void C_secChange();
    void c_MajorTicksChange();
    void c_centerChange();
    void c_center1Change();
    void cb_allWorkspacesClick();
    void sp_opacityChange();
    void btn_addEventClick();
    void btn_deleteEventClick();
    void btn_importClick();
    void btn_exportClick();
    void btn_dayLinesClick();

private:
    void createControls();
    // The pages, in tab order.
    DialogPage systemPage();
    DialogPage textPage();
    DialogPage clockPage();
    DialogPage morePage();
    DialogPage schedulePage();
    void fontButton(int tag); // a label's tag in the board's element table
    // Runs one handler; an error it raises is reported and ends only that handler.
    static void run(const std::function<void()> &handler);
    std::function<void()> handler(void (TfrmConfig::*slot)());

    BoardView &m_board;
    std::vector<DialogKey> m_keys;
    QSet<QString> m_loaded;
    bool m_loading = false;
    bool m_closed = false;
    QEventLoop *m_loop = nullptr;
};
