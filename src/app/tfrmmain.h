#pragma once

#include "boardschedule.h"
#include "dialog/boardelements.h"
#include "dialog/boardview.h"
#include "dialog/desktopsettings.h"
#include "layoutscale.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/filestamp.h"
#include "platform/formatsettings.h"
#include "platform/settlewatch.h"
#include "platform/windowplatform.h"
#include "schedule/schedulecursor.h"
#include "settings/settingslocation.h"
#include "targetnotice.h"

#include <QDate>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AALabel;
class AnalogClock;
class CalendarSource;
class IniFile;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class QTimer;

// What the board takes from outside: the folder of its settings file and the
// clock it counts with. Tests pass their own; the program passes the defaults.
struct BoardOptions
{
    SettingsLocation settings; // no file: locateSettings()
    TimeSource now; // empty: the system clock
    bool startTimer = true; // tests drive Timer1Timer themselves
    std::optional<FormatSettings> formatSettings; // empty: FormatSettings::system()
};

// The board: a frameless, always-on-top window with the seven elements.
// Its implementation, one file per job:
//   tfrmmain_controls.cpp     building the controls, the board's view of them
//   tfrmmain_settings.cpp     putting the settings into effect, and following
//                             the settings file and its picture when they change
//   tfrmmain_tick.cpp         the once-a-second update of the time texts
//   tfrmmain_schedule.cpp     the events counted to, the lines of the day
//   tfrmmain_windowstate.cpp  full screen, and the user's rectangle held
//                             against a window manager's restore
//   tfrmmain_adjust.cpp       adjust mode: selection, keyboard moves, the frame
//                             band, the drag, the readout, the layout save
//   tfrmmain_menu.cpp         the menu, About, help, closing
//   tfrmmain_desktop.cpp      opacity, workspaces, the notice at the target
//   tfrmmain_scale.cpp        the layout shown on a board of another size
class Tfrmmain : public QWidget, public BoardView
{
    Q_OBJECT

public:
    explicit Tfrmmain(BoardOptions options = {}, QWidget *parent = nullptr);
    ~Tfrmmain() override;

    // BoardView
    QWidget *boardWindow() override;
    IniFile &settings() override;
    AALabel *label(int tag) override;
    AnalogClock *clock() override;
    // The board's own target: the dialog must not store an event's time as it.
    DateTime targetDateTime() const override { return m_ownTarget; }
    void setBoardColor(qint32 stored) override;
    void loadBackground(const QString &path) override;
    void setBackgroundVisible(bool visible) override;
    UtcMs currentInstant() override;
    void showFullScreenMode() override;
    void showUserSize(const QRect &rect) override;
    void setBoardOnAllWorkspaces(bool on) override;

    // Controls, in declaration order.
    AALabel *&lbl_diff = m_labels[kDiff];
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QTimer *Timer1 = nullptr;
    AALabel *&lbl_1 = m_labels[kTitle1];
    AALabel *&lbl_nyr = m_labels[kNyr];
    AALabel *&lbl_sfm = m_labels[kSfm];
    AALabel *&lbl_week = m_labels[kWeek];
    AALabel *&lbl_2 = m_labels[kTitle2];
    QAction *N3 = nullptr;
    QAction *N_adjust = nullptr;
    QAction *N_about = nullptr;
    QAction *N6 = nullptr;
    QAction *N7 = nullptr;
    QAction *N8 = nullptr;
    AnalogClock *Clock = nullptr;
    QLabel *lbl_info = nullptr;
    PictureBox *Image = nullptr;

    // Board state.
    DateTime TargetDateTime = 0;
    bool DateRefreshPending = true;

    // Handlers, in declaration order. Public so that tests drive them directly.
    void N1Click();
    void N2Click();
    void Timer1Timer();
    void FormCreate();
    void N3Click();
    void N_adjustClick();
    void lbl_1DblClick(AALabel *sender);
    void FormKeyDown(QKeyEvent *event);
    void FormClose(QCloseEvent *event);
    void lbl_diffClick(AALabel *sender);
    void FormMouseDown(QMouseEvent *event);
    void N_aboutClick();
    void FormClick();
    void FormDblClick();
    void FormResize();
    void FormPaint();
    void N8Click();

    // Settings
    void ApplySettings();
    void RestorePositions();
    void CenterLabel(AALabel *label);
    // The settings file as another process left it, put into effect as at
    // start, positions included; not while adjust mode, a dialog or the menu
    // is open (a later tick does it then). True when it did. The tick calls it.
    bool followSettingsFile();
    // How long a changed settings file or picture must stay the same before
    // the board takes it: less than a tick, so the tick after the one that saw
    // a change puts it into effect.
    static constexpr qint64 kFollowQuietMs = 800;
    bool settingsOpen() const { return m_ini != nullptr; }

    // Window state
    void setVisible(bool visible) override;
    // Maximised or full screen: no drag, no sizing, no window rectangle saved.
    bool isBoardMaximized() const;

    // Adjust mode
    void SaveLayout();
    int selectedElement() const { return m_selected; }
    bool isAdjusting() const;
    bool showHints() const { return m_showHints; }

    // Desktop
    bool isFlashing() const; // the count flashes after reaching its target

protected:
    // Window state
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Adjust mode
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Menu
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Controls
    // Builds the controls as designed and wires the labels' click and
    // double-click to lbl_diffClick / lbl_1DblClick and the picture's
    // mouse-down and double-click to FormMouseDown / FormDblClick.
    void createControls();
    QWidget *element(const BoardElement &e); // the label or the clock
    // Every element, for the menu and the frame band of adjust mode.
    QList<QWidget *> elementWidgets();

    // The labels by tag; the named controls are views of it. A built-in array:
    // the views, declared above, bind to its elements before it is initialised.
    AALabel *m_labels[kElementTagEnd] {};
    BoardOptions m_options;
    FormatSettings m_fs;

    // Settings
    // The whole settings file into effect, as at start: the settings, then the positions.
    enum class SettingsApply { Start, Reload };
    void applySettingsFile(SettingsApply how);
    // A failure while the settings go into effect: the error box, or during a
    // reload a line on stderr, once per text.
    void reportSettingsError(const QString &text);
    void centerTitles(); // each title whose centring is on
    bool settingsInUse() const;
    // The picture the settings name, once its file is complete: a copy that
    // arrives after the settings file, or a picture replaced in place.
    void followBackgroundPicture();

    std::unique_ptr<IniFile> m_ini;
    QString m_backgroundPath; // the picture file shown, and its stamp when it was read
    FileStamp m_backgroundStamp;
    QString m_wantedBackground; // the picture the settings name, shown or not
    FileStamp m_failedBackgroundStamp; // the version of it that would not load
    SettleWatch m_pictureSettle {kFollowQuietMs};
    std::uint64_t m_appliedRevision = 0; // the settings file's version in effect
    SettleWatch m_settingsSettle {kFollowQuietMs};
    bool m_reloading = false; // a reload is putting the file into effect
    std::optional<bool> m_appliedShowMode; // ShowMode as last put into effect
    QSet<QString> m_reportedInReload;

    // Tick
    void armTimer(UtcMs now, bool first);

    QDate m_lastDateRedraw; // the local date the date and weekday were last drawn for

    // Schedule
    // The schedule's settings into effect at a settings load: the target and
    // the titles as it has them now.
    void applySchedule(UtcMs now);
    // Each tick: the calendar file followed, and the target and titles when
    // the schedule moves on (else nothing is touched).
    // today: now's local date, which the tick has at hand.
    void followSchedule(UtcMs now, const QDate &today);
    BoardSchedule scheduleAt(UtcMs now, const QDate &today);
    void showScheduledTitles();
    void logSchedule(UtcMs now);
    void reportCalendarProblem(const QString &text);
    // The instant the notice at the target announces: the occurrence in
    // effect, whatever a rotation shows; without one the board's target.
    UtcMs noticeTarget() const;

    ScheduleSettings m_scheduleSettings;
    ScheduleCursor m_cursor;
    CalendarSource *m_calendar = nullptr;
    BoardSchedule m_schedule; // as last shown
    DateTime m_ownTarget = 0; // DateTime of [SYSTEM], never written by the schedule

    // Window state
    void coverScreenWhenFullScreen();
    // The rectangle of the monitor that full screen covers: the one holding
    // the centre of the stored rectangle.
    QRect fullScreenRect() const;
    // The width centring uses: a full-screen state takes effect only when the
    // window system answers, but centring must already use the screen's width.
    int layoutWidth() const;
    void holdUserRect();
    void keepUserRect(bool reported);
    bool takeUserRectRequest();
    void showFullScreenMode(Qt::WindowStates kept);

    // Leaving full screen under a window manager: it restores the rectangle the
    // board had before, after ours, so ours is asked for again for a while.
    std::optional<QRect> m_userRect;
    int m_userRectRequests = 0;
    QTimer *m_userRectTimer = nullptr;
    std::optional<QRect> m_rectAfterRestore; // a reload's rectangle for a minimised board

    // Adjust mode
    // A drag that the board follows itself wherever it may place its window,
    // and a sizing it follows when the platform has no system resize (no
    // window manager, offscreen).
    enum class Gesture { None, PendingMove, Moving, Resizing };
    // Whether the window manager carries out the board's own moves.
    enum class ClientMoves { Unknown, Followed, Ignored };

    void onAdjustTriggered(bool checked);
    bool filterElementEvent(QObject *watched, QEvent *event);
    void updateReadout();
    ReportedGeometry reportedBoardGeometry() const;
    bool pressInFrameBand(QMouseEvent *event, QPoint local);
    void beginGesture(Gesture gesture, QMouseEvent *event, Qt::Edges edges = {});
    bool followGesture(QMouseEvent *event);
    bool endGesture(QMouseEvent *event);
    void updateFrameCursor(QPoint local);
    void setElementTracking(bool on);
    void markSelection();

    int m_selected = 0;
    class SelectionMark *m_selectionMark = nullptr; // made at the first selection
    bool m_showHints = true; // a design property until the first switch of adjust mode
    class ElementFilter *m_elementFilter = nullptr;
    Gesture m_gesture = Gesture::None;
    Qt::Edges m_gestureEdges;
    QPointF m_gestureStart; // global position of the press
    QRect m_gestureGeometry; // the board's geometry at the press
    bool m_boardClickPending = false; // a press on the bare board that may end as a click
    bool m_swallowRelease = false; // the press went to the frame band, not to an element
    int m_frameCursor = -1; // the Qt::CursorShape set for the band under the pointer
    ClientMoves m_clientMoves = ClientMoves::Unknown;
    QTimer *m_readoutTimer = nullptr;

    // Menu
    void createMenu();
    bool menuKey(QKeyEvent *event); // opens the menu for the Menu key

    // Desktop
    void applyDesktopSettings();
    void applyWorkspaces();
    void announceTargetWhenDue(UtcMs now);
    void sendBoardNotice(const QString &summary, const QString &body, const QString &sound);
    void startFlash();

    DesktopSettings m_desktop;
    bool m_stickyAsked = false;
    TargetNotice m_notice;
    QTimer *m_flashTimer = nullptr;
    int m_flashesLeft = 0;

    // Layout scale
    // The layout's numbers are in design units; the widgets show them scaled
    // to the board. Each element's place (and the clock's size) as last placed
    // or taken back from its widget, indexed by tag.
    void readDesignSize();
    // The size the layout is scaled to: the screen a full-screen board covers.
    QSize layoutSize() const;
    // To the board's size now; changes nothing while the scale stays.
    void applyLayoutScale();
    // What adjust mode, centring or a clamp did to the widgets, in design units.
    void captureDesignLayout();
    void placeDesignLayout();
    void placeElement(const BoardElement &e, QPoint onBoard);

    QSize m_designSize; // not valid: the file has none, the board's own numbers
    LayoutScale m_scale;
    std::array<QRect, kElementTagEnd> m_design {};
};
