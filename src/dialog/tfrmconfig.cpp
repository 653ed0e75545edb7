#include "tfrmconfig.h"

#include "boardelements.h"
#include "boardview.h"
#include "datetimepicker.h"
#include "platform/apperror.h"
#include "platform/colors.h"
#include "platform/errorreport.h"
#include "platform/windowplatform.h"
#include "platform/windowstates.h"
#include "settings/inifile.h"
#include "settings/lib_common.h"
#include "settings/settingslocation.h"
#include "tfrmconfig_page.h"
#include "widgets/aafontdialog.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/colorpicker.h"
#include "widgets/filenameedit.h"
#include "widgets/integeredit.h"
#include "widgets/paintbounds.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>

TfrmConfig::TfrmConfig(BoardView &board, QWidget *parent) : QDialog(parent), m_board(board)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    setFixedSize(377, 365);
    createControls();
    if (const QScreen *s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    FormCreate();
}

TfrmConfig::~TfrmConfig() = default;

std::function<void()> TfrmConfig::handler(void (TfrmConfig::*slot)())
{
    return [this, slot] { run([this, slot] { (this->*slot)(); }); };
}

void TfrmConfig::run(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        showErrorReport(e);
    }
}

// ---- modal run ----------------------------------------------------------------------------

int TfrmConfig::exec()
{
    // QDialog::exec ends its loop whenever the dialog hides, and a font button hides it.
    setResult(QDialog::Rejected);
    setWindowModality(Qt::ApplicationModal);
    m_closed = false;
    show();
    if (!m_closed) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    return result();
}

void TfrmConfig::done(int result)
{
    QDialog::done(result);
    m_closed = true;
    if (m_loop)
        m_loop->exit();
}

// ---- loading and saving -------------------------------------------------------------------

void TfrmConfig::FormCreate()
{
    run([this] { LoadConfig(); });
}

void TfrmConfig::LoadConfig()
{
    const IniFile &ini = m_board.settings();
    m_loading = true;
    for (const DialogKey &key : m_keys) {
        const QString name = QLatin1String(key.name);
        // A control that refuses its value stays unloaded and the next one is loaded: the
        // error is shown and the dialog still opens.
        try {
            key.load(ConstSettingsGroup(ini, key.section));
            m_loaded.insert(name);
        } catch (const AppError &e) {
            showErrorReport(e);
        }
    }
    m_loading = false;
}

void TfrmConfig::SaveConfig()
{
    IniFile &ini = m_board.settings();
    for (const DialogKey &key : m_keys) {
        const QString name = QLatin1String(key.name);
        if (!isLoaded(name))
            continue;
        if (beforeWrite)
            beforeWrite(name);
        SettingsGroup group(ini, key.section);
        key.save(group); // a failed write ends the save here
    }
}

void TfrmConfig::btnokClick()
{
    SaveConfig(); // a failed write ends here and the dialog stays open
    accept();
}

void TfrmConfig::btncancelClick()
{
    reject();
}

// ---- font buttons -------------------------------------------------------------------------

void TfrmConfig::fontButton(int tag)
{
    AALabel *label = m_board.label(tag);
    const BoardElement *element = boardElement(tag);
    if (!label || !element || !element->isLabel())
        return;
    // The dialog stays on top and would cover the font dialog.
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool wasVisible = isVisible();
    if (onTop)
        hide();
    {
        // Shown again however the font dialog ends, before the label's section is written.
        const auto showAgain = qScopeGuard([this, onTop, wasVisible] {
            if (onTop && wasVisible)
                show();
        });
        AAFontDialog fontDialog(this);
        fontDialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        fontDialog.setAllowChangeFont(true);
        fontDialog.setEffects(label->effects());
        fontDialog.setLabelFont(label->labelFont());
        if (!label->text().isEmpty())
            fontDialog.setPreviewText(label->text());
        if (fontDialog.execute()) {
            label->setEffects(fontDialog.effects());
            label->setLabelFont(fontDialog.labelFont());
        }
    }
    // Written whether or not the font dialog was confirmed; Cancel of this dialog keeps it.
    WriteLabelFont(m_board.settings(), *label, QString::fromLatin1(element->fontSection));
}

void TfrmConfig::btn_font_1Click()
{
    fontButton(kTitle1);
}

void TfrmConfig::btn_font_2Click()
{
    fontButton(kTitle2);
}

void TfrmConfig::btn_font_nyrClick()
{
    fontButton(kNyr);
}

void TfrmConfig::btn_font_sfmClick()
{
    fontButton(kSfm);
}

void TfrmConfig::btn_font_weekClick()
{
    fontButton(kWeek);
}

void TfrmConfig::btn_font_diffClick()
{
    fontButton(kDiff);
}

// ---- preview ------------------------------------------------------------------------------

void TfrmConfig::title1Change()
{
    m_board.label(kTitle1)->setText(title1->text());
}

void TfrmConfig::title2Change()
{
    m_board.label(kTitle2)->setText(title2->text());
}

void TfrmConfig::cb_showNYRClick()
{
    m_board.label(kNyr)->setVisible(cb_showNYR->isChecked());
}

void TfrmConfig::cb_showSFmClick()
{
    m_board.label(kSfm)->setVisible(cb_showSFm->isChecked());
}

void TfrmConfig::cb_showWeekClick()
{
    m_board.label(kWeek)->setVisible(cb_showWeek->isChecked());
}

void TfrmConfig::cb_ShowClockClick()
{
    m_board.clock()->setVisible(cb_ShowClock->isChecked());
}

void TfrmConfig::RB_FullClick()
{
    // The same full screen the board takes when it applies the settings.
    m_board.showFullScreenMode();
    raise();
    activateWindow();
}

void TfrmConfig::RB_userClick()
{
    m_board.showUserSize(
        QRect(heldWindowCoordinate(edt_left->value()), heldWindowCoordinate(EDT_top->value()),
            paintedCoordinate(edt_width->value()), paintedCoordinate(edt_height->value())));
}

void TfrmConfig::edt_widthChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->resize(paintedCoordinate(edt_width->value()), w->height());
}

void TfrmConfig::edt_heightChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->resize(w->width(), paintedCoordinate(edt_height->value()));
}

void TfrmConfig::edt_leftChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->move(heldWindowCoordinate(edt_left->value()), w->y());
}

void TfrmConfig::EDT_topChange()
{
    if (!RB_user->isChecked())
        return;
    QWidget *w = m_board.boardWindow();
    w->move(w->x(), heldWindowCoordinate(EDT_top->value()));
}

void TfrmConfig::file_backChange()
{
    const QString name = besideSettings(m_board.settings().path(), file_back->fileName());
    const QFileInfo info(name);
    // Anything but a regular file is no picture: a FIFO would block the board.
    if (name.isEmpty() || !info.isFile()) {
        m_board.setBackgroundVisible(false);
        return;
    }
    // A picture that can't be read raises here: the board keeps its picture and
    // visibility and the clock is not refreshed.
    m_board.loadBackground(name);
    m_board.setBackgroundVisible(true);
    m_board.clock()->refreshTransparency();
}

void TfrmConfig::color_backChange()
{
    m_board.setBoardColor(color_back->color());
    m_board.clock()->refreshTransparency();
}

void TfrmConfig::C_hourChange()
{
    m_board.clock()->setHourColor(toClockColor(c_hour->color()));
}

void TfrmConfig::C_minChange()
{
    m_board.clock()->setMinuteColor(toClockColor(C_min->color()));
}

void TfrmConfig::C_secChange()
{
    m_board.clock()->setSecondColor(toClockColor(C_sec->color()));
}

void TfrmConfig::c_MajorTicksChange()
{
    m_board.clock()->setMajorTicksColor(toClockColor(c_MajorTicks->color()));
}

void TfrmConfig::c_centerChange()
{
    m_board.clock()->setCenterBottomColor(toClockColor(c_center->color()));
}

void TfrmConfig::c_center1Change()
{
    m_board.clock()->setCenterTopColor(toClockColor(c_center1->color()));
}

// The window's own choices are previewed too; Cancel takes them back with the rest when the
// board applies its settings again.
void TfrmConfig::cb_allWorkspacesClick()
{
    m_board.setBoardOnAllWorkspaces(cb_allWorkspaces->isChecked());
}

void TfrmConfig::sp_opacityChange()
{
    m_board.setBoardOpacity(sp_opacity->value());
}
