// The board's controls as designed: the window, the labels, the clock, the
// picture, the readout and the timers, and the board's view of them.
#include "tfrmmain.h"

#include "elementfilter.h"

#include "platform/errorreport.h"
#include "settings/inifile.h"
#include "widgets/aalabel.h"
#include "widgets/analogclock.h"
#include "widgets/picturebox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

QString labelHint()
{
    return QStringList({QStringLiteral("单击选中后："), QStringLiteral("Ctrl+←：左移"),
                           QStringLiteral("Ctrl+→：右移"), QStringLiteral("Ctrl+↑：上移"),
                           QStringLiteral("Ctrl+↓：下移"), QStringLiteral("Ctrl+F11：减小字号"),
                           QStringLiteral("Ctrl+F12：增大字号")})
        .join(QStringLiteral("\r\n"));
}

} // namespace

Tfrmmain::Tfrmmain(BoardOptions options, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_options(std::move(options)),
      m_fs(m_options.formatSettings ? *m_options.formatSettings : FormatSettings::system())
{
    // One source for the texts, the clock's hands and the dialog's "now".
    m_options.now = timeSourceOrSystem(std::move(m_options.now));
    setWindowTitle(applicationTitle());
    createControls();
    createMenu();
    FormCreate();
    if (m_options.startTimer)
        armTimer(currentInstant(), true);
}

Tfrmmain::~Tfrmmain()
{
    // The element filter calls back into the board: it must go before QWidget's
    // destructor deletes the elements, by which time this is no Tfrmmain.
    delete m_elementFilter;
    m_elementFilter = nullptr;
    if (QWindow *window = windowHandle())
        window->removeEventFilter(this);
}

void Tfrmmain::createControls()
{
    setObjectName(QStringLiteral("frmmain"));
    // The window as designed: 800 x 611 at 109, 44, olive until the settings say otherwise.
    move(109, 44);
    resize(800, 611);
    setAutoFillBackground(true);
    setBoardColor(0x008080);

    // Created bottom to top: the picture under everything, the clock above the labels.
    Image = new PictureBox(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->hide();

    const QString hint = labelHint();
    for (const BoardElement *e : boardLabels(&BoardElement::stackOrder)) {
        auto *l = new AALabel(this);
        m_labels[size_t(e->tag)] = l;
        l->setObjectName(QString::fromLatin1(e->control));
        l->setTag(e->tag);
        l->setTransparent(true);
        l->setHint(hint);
        l->setText(QString::fromUtf8(e->designText));
        l->move(e->designLeft, e->designTop);
        connect(l, &AALabel::clicked, this, [this, l] { lbl_diffClick(l); });
        connect(l, &AALabel::doubleClicked, this, [this, l] { lbl_1DblClick(l); });
    }
    TextEffects gradient = lbl_1->effects();
    gradient.gradual = true;
    gradient.gradualStartColor = 0x000000; // black
    gradient.gradualEndColor = 0x0000FF; // red
    lbl_1->setEffects(gradient);
    lbl_sfm->setAlign(AALabel::Align::Right);

    lbl_info = new QLabel(QStringLiteral("lbl_info"), this);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));
    QFont infoFont(QStringLiteral("Sans Serif"));
    infoFont.setStyleHint(QFont::SansSerif);
    infoFont.setPixelSize(11);
    lbl_info->setFont(infoFont);
    QPalette infoPalette = lbl_info->palette();
    infoPalette.setColor(QPalette::Window, QColor(128, 128, 0));
    infoPalette.setColor(QPalette::WindowText, QColor(0, 255, 255));
    lbl_info->setPalette(infoPalette);
    lbl_info->setAutoFillBackground(true);
    lbl_info->move(680, 520);
    lbl_info->adjustSize();
    lbl_info->hide();

    Clock = new AnalogClock(this);
    Clock->setObjectName(QStringLiteral("Clock"));
    Clock->move(0, 7); // at its built size and colours
    Clock->setTransparent(true);
    Clock->setToolTip(QStringLiteral("双击窗体选中时钟进行调整"));
    Clock->setTimeSource(m_options.now);

    connect(Image, &PictureBox::mousePressed, this, &Tfrmmain::FormMouseDown);
    connect(Image, &PictureBox::doubleClicked, this, &Tfrmmain::FormDblClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Re-armed after every tick to just past the next second, so a tick that is
    // late or early within its second never skips or repeats a displayed second.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Tfrmmain::Timer1Timer);

    m_userRectTimer = new QTimer(this);
    m_userRectTimer->setSingleShot(true);
    connect(m_userRectTimer, &QTimer::timeout, this, [this] {
        m_userRect.reset();
        // Whatever the window system left of other windows during the change goes.
        update();
    });
}

// BoardView

QWidget *Tfrmmain::boardWindow()
{
    return this;
}

IniFile &Tfrmmain::settings()
{
    return *m_ini;
}

AALabel *Tfrmmain::label(int tag)
{
    const BoardElement *e = boardElement(tag);
    return e && e->isLabel() ? m_labels[size_t(tag)] : nullptr;
}

QWidget *Tfrmmain::element(const BoardElement &e)
{
    if (e.isLabel())
        return label(e.tag);
    return Clock;
}

QList<QWidget *> Tfrmmain::elementWidgets()
{
    QList<QWidget *> widgets {Image, Clock, lbl_info};
    for (const BoardElement &e : boardElements()) {
        if (e.isLabel())
            widgets << label(e.tag);
    }
    return widgets;
}

AnalogClock *Tfrmmain::clock()
{
    return Clock;
}
