/*
 * Builds the About dialog by hand at fixed pixel positions: a logo, a bold title, six caption
 * lines, a rule, a read-only help memo and a close button. Each line keeps its link target in a
 * dynamic property. A click on a link reaches openLink, which hands the URL to the shell instead
 * of letting the label open it. FormCreate runs last in the constructor to fill in the title and
 * size it to its text.
 */
#include "tfrm_about.h"

#include "aboutlogo.h"
#include "boardservices.h"
#include "closeboxonly.h"

#include "platform/programtitle.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// addLine sets this property and linkTarget reads it; a label without the property reads as an
// empty string.
const char *const kTargetProperty = "target";

// The project keeps no mail box, telephone or shop, so the lines say what it is
// and under which licence it comes instead of pointing at made-up contacts.
const QString kLicence = QStringLiteral("GPL-3.0-or-later");
const QString kLicenceText = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");

QString memoText()
{
    return QStringLiteral("Orvane计时牌：在墙上的屏幕或桌面一角\r\n"
                          "显示到目标时间的倒计时。\r\n"
                          "\r\n"
                          "在计时牌上单击右键打开菜单。\r\n"
                          "勾选“允许调整”后：\r\n"
                          "  单击文字选中，Ctrl+方向键移动，\r\n"
                          "  Ctrl+F11/F12 减小/增大字号；\r\n"
                          "  双击窗体选中时钟，Ctrl+F11/F12 改变大小；\r\n"
                          "  按住窗体拖动，拖动边缘改变大小；\r\n"
                          "  再次单击“允许调整”保存布局。\r\n"
                          "\r\n"
                          "设置保存在 Orvane.ini 中：\r\n"
                          "  程序目录下有这个文件时用它（便携版），\r\n"
                          "  否则用 ~/.config/orvane/Orvane.ini；\r\n"
                          "  --config 文件 可指定别的文件。");
}

} // namespace

Tfrm_about::Tfrm_about(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("关于"));
    // With a fixed size and no size grip, the absolute positions below stay valid.
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);

    Image1 = new QLabel(this);
    Image1->setGeometry(12, 12, kAboutLogoWidth, kAboutLogoHeight);
    // The logo image is asked for at the dialog's device pixel ratio.
    QPixmap logo = QPixmap::fromImage(aboutLogo(devicePixelRatioF()));
    Image1->setPixmap(logo);

    P_info = new QLabel(this);
    P_info->move(96, 14);
    QFont titleFont;
    // The kai face under its customary name first; the installed kai face stands in for it.
    titleFont.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN"),
        QStringLiteral("AR PL UKai TW")});
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    P_info->setFont(titleFont);

    // The lines are 20 pixels apart, from 44 down to 144, all above the rule at 170.
    lbl_author = addLine(44, QStringLiteral("项目："), {}, programTitle());
    lbl_phone = addLine(64, QStringLiteral("版本："), {}, QStringLiteral(ORVANE_VERSION));
    // Only this line gets a target, so it is the only one drawn as a link.
    Email = addLine(84, QStringLiteral("许可："), kLicenceText, kLicence);
    lbl_home = addLine(104, QStringLiteral("本程序是自由软件，可依上述许可再发布和修改。"), {}, {});
    lbl_shop = addLine(124, QStringLiteral("本程序不提供任何担保。"), {}, {});
    lbl_im = addLine(144, QStringLiteral("程序标识："), {}, QStringLiteral(ORVANE_APP_ID));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(12, 170, kClientWidth - 24, 4);

    Memo = new QPlainTextEdit(this);
    Memo->setGeometry(12, 182, kClientWidth - 24, 112);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFrameShape(QFrame::StyledPanel);
    QPalette memoPalette = Memo->palette();
    // The memo takes the palette's tooltip colours for its background and its text.
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::ToolTipBase));
    memoPalette.setColor(QPalette::Text, memoPalette.color(QPalette::ToolTipText));
    Memo->setPalette(memoPalette);
    Memo->setPlainText(memoText());

    btn_close = new QPushButton(QStringLiteral("关 闭"), this);
    btn_close->setGeometry(kClientWidth - 12 - 80, kClientHeight - 12 - 28, 80, 28);
    // The button is not auto-default, so taking focus does not make it the dialog's default
    // button.
    btn_close->setAutoDefault(false);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_about::btn_closeClick);

    new CloseBoxOnly(this);
    FormCreate();
}

Tfrm_about::~Tfrm_about() = default;

QString Tfrm_about::titleText()
{
    // The title carries its own fixed version text, apart from the ORVANE_VERSION shown on the
    // version line.
    return programTitle() + QStringLiteral(" Ver 0.34");
}

QString Tfrm_about::linkTarget(const QLabel *label)
{
    return label ? label->property(kTargetProperty).toString() : QString();
}

void Tfrm_about::FormCreate()
{
    P_info->setText(titleText());
    // The title label was only moved, so adjustSize gives it the width of its text.
    P_info->adjustSize();
}

void Tfrm_about::btn_closeClick()
{
    // reject closes the dialog with a rejected result.
    reject();
}

QLabel *Tfrm_about::addLine(
    int top, const QString &caption, const QString &target, const QString &shown)
{
    auto *line = new QLabel(this);
    line->move(96, top);
    // Every line is rich text, so plain text is HTML-escaped to show characters such as <
    // literally.
    line->setTextFormat(Qt::RichText);
    line->setProperty(kTargetProperty, target);
    if (target.isEmpty()) {
        line->setText((caption + shown).toHtmlEscaped());
    } else {
        // A single arg call with three strings fills %1 to %3 in one pass, so a % inside the
        // caption is never read as a placeholder.
        line->setText(
            QStringLiteral("%1<a href=\"%2\">%3</a>")
                .arg(caption.toHtmlEscaped(), target.toHtmlEscaped(), shown.toHtmlEscaped()));
    }
    line->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Opening links is left off so that linkActivated fires and openLink decides what to do.
    line->setOpenExternalLinks(false);
    // The minimum width runs from x 96 to 12 pixels short of the right edge.
    line->setMinimumWidth(kClientWidth - 96 - 12);
    line->adjustSize();
    connect(line, &QLabel::linkActivated, this, &Tfrm_about::openLink);
    return line;
}

void Tfrm_about::openLink(const QString &target)
{
    // The target is parsed in tolerant mode before it goes to openWithShell.
    openWithShell(QUrl(target, QUrl::TolerantMode));
}
