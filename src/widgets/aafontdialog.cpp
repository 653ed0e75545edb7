/*
 * Builds a dialog that edits copies of a LabelFont and a TextEffects on four tabs, with an AALabel
 * above them as a live preview. Every control comes from spin, check, colorPicker or choice. Each
 * of these connects the control's change signal to a lambda that writes one field and then calls
 * changed, which pushes both values to the preview. showValues writes the values into the controls
 * with m_showing set, so the signals this fires are dropped. setVisible fits the dialog to the
 * screen before it first shows, and execute runs either the seam or exec.
 */
#include "aafontdialog.h"

#include "colorpicker.h"
#include "filenameedit.h"
#include "platform/apperror.h"
#include "platform/errorreport.h"
#include "platform/picture.h"
#include "screenroom.h"
#include "wheelscroll.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The faces the settings usually name come first, whether or not this system has them.
const char *const kCommonFaces[] = {"宋体", "黑体", "楷体", "仿宋", "微软雅黑", "隶书", "幼圆"};

// Description and patterns are split by '|'; the string goes through qtFileFilter before the file
// dialog gets it.
const char *const kTextureFilter
    = "Pictures(*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.emf;"
      "*.wmf";

// Gives the texture row's text for the picture's kind; a kind outside the switch yields an empty
// string.
QString pictureKindText(const Picture &picture)
{
    switch (picture.kind()) {
    case Picture::Kind::None:
        return QStringLiteral("（无）");
    case Picture::Kind::Bitmap:
        return QStringLiteral("位图");
    case Picture::Kind::Jpeg:
        return QStringLiteral("JPEG");
    case Picture::Kind::Icon:
        return QStringLiteral("图标");
    case Picture::Kind::Png:
        return QStringLiteral("PNG");
    }
    return {};
}

} // namespace

// The pages must exist before showValues runs, since it writes to every control pointer; it then
// shows the default m_font and m_effects.
AAFontDialog::AAFontDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("字体与效果"));
    // Drops the title-bar help button only, keeping the other flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The preview lies on silver so that black, white and the grey shadow all show.
    auto *previewArea = new QScrollArea(this);
    previewArea->setObjectName(QStringLiteral("previewArea"));
    previewArea->setFixedHeight(150);
    previewArea->setAlignment(Qt::AlignCenter);
    QPalette pal = previewArea->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    previewArea->setPalette(pal);
    previewArea->setBackgroundRole(QPalette::Window);
    // The preview has no parent until setWidget gives it to the scroll area, which then owns it.
    m_preview = new AALabel;
    m_preview->setText(QStringLiteral("预览 AaBb 123"));
    previewArea->setWidget(m_preview);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    // The page is kept so that setAllowChangeFont can enable or disable it as a whole.
    m_fontPage = createFontPage();
    m_tabs->addTab(m_fontPage, QStringLiteral("字体"));
    m_tabs->addTab(createShadowPage(), QStringLiteral("阴影"));
    m_tabs->addTab(createFillPage(), QStringLiteral("填充"));
    m_tabs->addTab(createEffectsPage(), QStringLiteral("效果"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Preview and pages scroll as one where the screen is too low for them (a small screen
    // at a high scale); the buttons stay below, always in reach.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(previewArea);
    column->addWidget(m_tabs);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("contentArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With resizable content and horizontal scrolling off, the pages take the viewport's width,
    // and only the height scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    scrollPastUnfocusedBoxes(m_scroll);

    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the scroll area all the spare height, so the button row keeps its natural
    // height.
    layout->addWidget(m_scroll, 1);
    layout->addWidget(buttons);
    showValues();
}

// Only the change from hidden to shown refits, so a dialog the user has resized is not reset while
// it stays open.
void AAFontDialog::setVisible(bool visible)
{
    // Sized before QDialog places it, so it is centred with the size it shows at.
    if (visible && !isVisible())
        fitToScreen();
    QDialog::setVisible(visible);
}

// Wants the content's natural size plus spacing, the button row and the margins, at least 440
// wide. For example, content 400×600 with margins of 11, spacing 6 and buttons 30 gives 440×658,
// the width raised from 422. If that height exceeds the room roomOnScreen reports, a vertical
// scroll bar will show, so its width is added to keep the pages from being squeezed. The result is
// clipped to the room but never below minimumSizeHint.
void AAFontDialog::fitToScreen()
{
    const QSize content = m_scroll->widget()->sizeHint();
    const QMargins margins = layout()->contentsMargins();
    QSize size(std::max(440, content.width() + margins.left() + margins.right()),
        content.height() + layout()->spacing()
            + findChild<QDialogButtonBox *>()->sizeHint().height() + margins.top()
            + margins.bottom());
    const QSize room = roomOnScreen(this);
    if (size.height() > room.height())
        size.rwidth() += m_scroll->verticalScrollBar()->sizeHint().width();
    resize(size.boundedTo(room).expandedTo(minimumSizeHint()));
}

AAFontDialog::~AAFontDialog() = default;

// Replaces the working copy and rewrites every control from it, which also refreshes the preview.
void AAFontDialog::setLabelFont(const LabelFont &font)
{
    m_font = font;
    showValues();
}

void AAFontDialog::setEffects(const TextEffects &effects)
{
    m_effects = effects;
    showValues();
}

// Only the page is disabled; m_font is returned as it was given.
void AAFontDialog::setAllowChangeFont(bool allow)
{
    m_allowChangeFont = allow;
    m_fontPage->setEnabled(allow);
}

void AAFontDialog::setPreviewText(const QString &text)
{
    m_preview->setText(text);
}

// A seam that is set answers in place of exec, so no modal loop runs; its answer becomes the
// result.
bool AAFontDialog::execute()
{
    if (executeSeam())
        return executeSeam()(*this);
    return exec() == QDialog::Accepted;
}

// One function-local static seam is shared by every dialog and created on first use.
AAFontDialog::ExecuteSeam &AAFontDialog::executeSeam()
{
    static ExecuteSeam seam;
    return seam;
}

// If loadPictureFile throws, the assignment never happens, and the early return skips
// updateTextureInfo and changed. The old picture, row text and preview therefore stay.
void AAFontDialog::loadTextureFile(const QString &path)
{
    try {
        m_effects.texturePicture = loadPictureFile(path);
    } catch (const AppError &e) {
        showErrorReport(e);
        return;
    }
    updateTextureInfo();
    changed();
}

// The common faces come first, then each installed family that a case-insensitive match does not
// already find, so each face is listed once.
QWidget *AAFontDialog::createFontPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);

    m_fontName = new QComboBox;
    m_fontName->setObjectName(QStringLiteral("fontName"));
    m_fontName->setEditable(true);
    // Enter never adds the typed text as a new item; the text lives only in m_font.name.
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    // The face is stored as typed: completion would turn a name into a longer one
    // that merely starts the same way, and swallow the Enter meant for OK.
    m_fontName->setCompleter(nullptr);
    for (const char *face : kCommonFaces)
        m_fontName->addItem(QString::fromUtf8(face));
    for (const QString &family : QFontDatabase::families()) {
        if (m_fontName->findText(family, Qt::MatchFixedString) < 0)
            m_fontName->addItem(family);
    }
    // Each edit writes the text straight into m_font.name, so a face need not be in the list or
    // installed.
    connect(m_fontName, &QComboBox::editTextChanged, this, [this](const QString &name) {
        if (m_showing)
            return;
        m_font.name = name;
        changed();
    });
    form->addRow(QStringLiteral("字体名称"), m_fontName);

    m_fontSize = spin("fontSize", 1, 999, [this](int v) { m_font.size = v; });
    m_fontSize->setSuffix(QStringLiteral(" 磅"));
    form->addRow(QStringLiteral("字号"), m_fontSize);

    // Makes a setter for one FontStyle flag, so each check box sets or clears only its own bit.
    auto styleFlag = [this](FontStyle flag) {
        return [this, flag](bool on) { m_font.style.setFlag(flag, on); };
    };
    m_bold = check("bold", QStringLiteral("粗体"), styleFlag(FontStyle::Bold));
    m_italic = check("italic", QStringLiteral("斜体"), styleFlag(FontStyle::Italic));
    m_underline = check("underline", QStringLiteral("下划线"), styleFlag(FontStyle::Underline));
    m_strikeOut = check("strikeOut", QStringLiteral("删除线"), styleFlag(FontStyle::StrikeOut));
    auto *styles = new QHBoxLayout;
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeOut})
        styles->addWidget(box);
    styles->addStretch();
    form->addRow(QStringLiteral("样式"), styles);

    m_fontColor = colorPicker("fontColor", [this](qint32 c) { m_font.color = c; });
    form->addRow(QStringLiteral("颜色"), m_fontColor);
    return page;
}

// The ranges fit the stored types: alpha and blur 0 to 100 in quint8, offsets -128 to 127 in
// qint8, so the casts never wrap.
QWidget *AAFontDialog::createShadowPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_shadow
        = check("shadow", QStringLiteral("显示阴影"), [this](bool on) { m_effects.shadow = on; });
    form->addRow(m_shadow);
    m_shadowColor = colorPicker("shadowColor", [this](qint32 c) { m_effects.shadowColor = c; });
    form->addRow(QStringLiteral("阴影颜色"), m_shadowColor);
    m_shadowAlpha
        = spin("shadowAlpha", 0, 100, [this](int v) { m_effects.shadowAlpha = quint8(v); });
    m_shadowAlpha->setSuffix(QStringLiteral(" %"));
    form->addRow(QStringLiteral("不透明度"), m_shadowAlpha);
    m_shadowBlur = spin("shadowBlur", 0, 100, [this](int v) { m_effects.shadowBlur = quint8(v); });
    form->addRow(QStringLiteral("模糊"), m_shadowBlur);
    m_shadowOffsetX
        = spin("shadowOffsetX", -128, 127, [this](int v) { m_effects.shadowOffsetX = qint8(v); });
    form->addRow(QStringLiteral("水平偏移"), m_shadowOffsetX);
    m_shadowOffsetY
        = spin("shadowOffsetY", -128, 127, [this](int v) { m_effects.shadowOffsetY = qint8(v); });
    form->addRow(QStringLiteral("垂直偏移"), m_shadowOffsetY);
    return page;
}

// The combo's index is cast straight to GradualStyle and TextureMode, so the order of the items
// here must follow the order of those enums.
QWidget *AAFontDialog::createFillPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);

    auto *gradientBox = new QGroupBox(QStringLiteral("渐变"));
    auto *gradient = new QFormLayout(gradientBox);
    m_gradual
        = check("gradual", QStringLiteral("渐变填充"), [this](bool on) { m_effects.gradual = on; });
    gradient->addRow(m_gradual);
    m_gradualStart
        = colorPicker("gradualStartColor", [this](qint32 c) { m_effects.gradualStartColor = c; });
    gradient->addRow(QStringLiteral("起始颜色"), m_gradualStart);
    m_gradualEnd
        = colorPicker("gradualEndColor", [this](qint32 c) { m_effects.gradualEndColor = c; });
    gradient->addRow(QStringLiteral("结束颜色"), m_gradualEnd);
    m_gradualStyle = choice("gradualStyle",
        {QStringLiteral("从左到右"), QStringLiteral("从右到左"), QStringLiteral("从上到下"),
            QStringLiteral("从下到上"), QStringLiteral("从中间到左右"),
            QStringLiteral("从中间到上下")},
        [this](int i) { m_effects.gradualStyle = GradualStyle(i); });
    gradient->addRow(QStringLiteral("方向"), m_gradualStyle);
    column->addWidget(gradientBox);

    auto *textureBox = new QGroupBox(QStringLiteral("纹理"));
    auto *texture = new QFormLayout(textureBox);
    m_texture
        = check("texture", QStringLiteral("纹理填充"), [this](bool on) { m_effects.texture = on; });
    texture->addRow(m_texture);
    m_textureMode = choice("textureMode",
        {QStringLiteral("平铺"), QStringLiteral("拉伸"), QStringLiteral("居中"),
            QStringLiteral("原始大小")},
        [this](int i) { m_effects.textureMode = TextureMode(i); });
    texture->addRow(QStringLiteral("方式"), m_textureMode);
    m_textureInfo = new QLabel;
    m_textureInfo->setObjectName(QStringLiteral("textureInfo"));
    auto *load = new QPushButton(QStringLiteral("载入图片…"));
    load->setObjectName(QStringLiteral("textureLoad"));
    // Not auto-default, so Enter never presses this button and still goes to OK.
    load->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, &AAFontDialog::browseTexture);
    auto *clear = new QPushButton(QStringLiteral("清除"));
    clear->setObjectName(QStringLiteral("textureClear"));
    clear->setAutoDefault(false);
    // Clearing stores an empty Picture and leaves the texture flag as it is.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_effects.texturePicture = Picture();
        updateTextureInfo();
        changed();
    });
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_textureInfo, 1);
    pictureRow->addWidget(load);
    pictureRow->addWidget(clear);
    texture->addRow(QStringLiteral("图片"), pictureRow);
    column->addWidget(textureBox);
    column->addStretch();
    return page;
}

// Noise and spray run 0 to 255 to fill a quint8, and the angle runs -360 to 360 within the qint16
// it is stored in.
QWidget *AAFontDialog::createEffectsPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_alpha = spin("alpha", 0, 100, [this](int v) { m_effects.alpha = quint8(v); });
    m_alpha->setSuffix(QStringLiteral(" %"));
    form->addRow(QStringLiteral("不透明度"), m_alpha);
    m_blur = spin("blur", 0, 100, [this](int v) { m_effects.blur = quint8(v); });
    form->addRow(QStringLiteral("模糊"), m_blur);
    m_noise = spin("noise", 0, 255, [this](int v) { m_effects.noise = quint8(v); });
    form->addRow(QStringLiteral("噪点"), m_noise);
    m_spray = spin("spray", 0, 255, [this](int v) { m_effects.spray = quint8(v); });
    form->addRow(QStringLiteral("喷溅"), m_spray);
    m_angle = spin("angle", -360, 360, [this](int v) { m_effects.angle = qint16(v); });
    m_angle->setSuffix(QStringLiteral("°"));
    form->addRow(QStringLiteral("旋转角度"), m_angle);
    m_outline
        = check("outline", QStringLiteral("空心轮廓"), [this](bool on) { m_effects.outline = on; });
    m_horzMirror = check(
        "horzMirror", QStringLiteral("左右镜像"), [this](bool on) { m_effects.horzMirror = on; });
    m_vertMirror = check(
        "vertMirror", QStringLiteral("上下镜像"), [this](bool on) { m_effects.vertMirror = on; });
    auto *flags = new QHBoxLayout;
    for (QCheckBox *box : {m_outline, m_horzMirror, m_vertMirror})
        flags->addWidget(box);
    flags->addStretch();
    form->addRow(flags);
    return page;
}

// The widget gets the given objectName, and apply is moved into the lambda. A change made by the
// user runs apply and then changed, while one made by showValues is dropped.
QSpinBox *AAFontDialog::spin(const char *name, int min, int max, std::function<void(int)> apply)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    connect(box, &QSpinBox::valueChanged, this, [this, apply = std::move(apply)](int v) {
        if (m_showing)
            return;
        apply(v);
        changed();
    });
    return box;
}

QCheckBox *AAFontDialog::check(
    const char *name, const QString &text, std::function<void(bool)> apply)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    connect(box, &QCheckBox::toggled, this, [this, apply = std::move(apply)](bool on) {
        if (m_showing)
            return;
        apply(on);
        changed();
    });
    return box;
}

ColorPicker *AAFontDialog::colorPicker(const char *name, std::function<void(qint32)> apply)
{
    auto *picker = new ColorPicker;
    picker->setObjectName(QLatin1String(name));
    connect(picker, &ColorPicker::colorChanged, this, [this, apply = std::move(apply)](qint32 c) {
        if (m_showing)
            return;
        apply(c);
        changed();
    });
    return picker;
}

QComboBox *AAFontDialog::choice(
    const char *name, const QStringList &items, std::function<void(int)> apply)
{
    auto *box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // A combo with no current item reports -1, which is no valid enum index, so it is skipped.
    connect(box, &QComboBox::currentIndexChanged, this, [this, apply = std::move(apply)](int i) {
        if (m_showing || i < 0)
            return;
        apply(i);
        changed();
    });
    return box;
}

// While m_showing is set, a spin box clamps an out-of-range stored value only on screen, and the
// valueChanged it fires is ignored. For example, a shadowAlpha of 150 shows 100, yet m_effects
// keeps 150 unless the user touches that box.
void AAFontDialog::showValues()
{
    // The controls show the values; only the user's own changes are taken back.
    m_showing = true;
    // A face missing from the list is inserted at the top, so the edit text always matches an
    // item.
    if (m_fontName->findText(m_font.name, Qt::MatchFixedString) < 0)
        m_fontName->insertItem(0, m_font.name);
    m_fontName->setEditText(m_font.name);
    m_fontSize->setValue(m_font.size);
    m_bold->setChecked(m_font.style.testFlag(FontStyle::Bold));
    m_italic->setChecked(m_font.style.testFlag(FontStyle::Italic));
    m_underline->setChecked(m_font.style.testFlag(FontStyle::Underline));
    m_strikeOut->setChecked(m_font.style.testFlag(FontStyle::StrikeOut));
    m_fontColor->setColor(m_font.color);

    m_shadow->setChecked(m_effects.shadow);
    m_shadowColor->setColor(m_effects.shadowColor);
    m_shadowAlpha->setValue(m_effects.shadowAlpha);
    m_shadowBlur->setValue(m_effects.shadowBlur);
    m_shadowOffsetX->setValue(m_effects.shadowOffsetX);
    m_shadowOffsetY->setValue(m_effects.shadowOffsetY);

    m_gradual->setChecked(m_effects.gradual);
    m_gradualStart->setColor(m_effects.gradualStartColor);
    m_gradualEnd->setColor(m_effects.gradualEndColor);
    m_gradualStyle->setCurrentIndex(int(m_effects.gradualStyle));
    m_texture->setChecked(m_effects.texture);
    m_textureMode->setCurrentIndex(int(m_effects.textureMode));

    m_alpha->setValue(m_effects.alpha);
    m_blur->setValue(m_effects.blur);
    m_noise->setValue(m_effects.noise);
    m_spray->setValue(m_effects.spray);
    m_angle->setValue(m_effects.angle);
    m_outline->setChecked(m_effects.outline);
    m_horzMirror->setChecked(m_effects.horzMirror);
    m_vertMirror->setChecked(m_effects.vertMirror);
    // The texture picture has no control, so its row is refreshed separately. The flag is cleared
    // first, and changed then pushes the values to the preview.
    m_showing = false;
    updateTextureInfo();
    changed();
}

// Sends the whole font and effects every time; AALabel's setLabelFont returns early when the font
// is equal.
void AAFontDialog::changed()
{
    m_preview->setLabelFont(m_font);
    m_preview->setEffects(m_effects);
}

// An empty path is skipped, leaving the texture as it is.
void AAFontDialog::browseTexture()
{
    const QString path = FileNameEdit::askOpenFileName(this, QStringLiteral("选择纹理图片"),
        QString(), qtFileFilter(QString::fromUtf8(kTextureFilter)));
    if (!path.isEmpty())
        loadTextureFile(path);
}

// Gives the kind, plus width × height when the picture is not empty; for example, a 64×32 PNG
// reads "PNG  64 × 32".
void AAFontDialog::updateTextureInfo()
{
    const Picture &picture = m_effects.texturePicture;
    QString info = pictureKindText(picture);
    if (!picture.isEmpty())
        info += QStringLiteral("  %1 × %2")
                    .arg(picture.image().width())
                    .arg(picture.image().height());
    m_textureInfo->setText(info);
}
