#pragma once

#include "aalabel.h"
#include "texteffects.h"

#include "platform/seam.h"

#include <QDialog>

#include <functional>

class ColorPicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTabWidget;

// The font-and-effects dialog of the anti-aliased label: the font (face, size, style,
// colour) and all twenty text effects with the texture picture, previewed live by an
// AALabel. It works on copies: labelFont() and effects() give what the user chose.
// A value the user leaves alone comes back exactly as given, even one outside the
// range its spin box offers.
class AAFontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AAFontDialog(QWidget *parent = nullptr);
    ~AAFontDialog() override;

    const LabelFont &labelFont() const { return m_font; }
    void setLabelFont(const LabelFont &font);
    const TextEffects &effects() const { return m_effects; }
    void setEffects(const TextEffects &effects);

    // Off: only the text effects can be changed, the font page is read-only.
    bool allowChangeFont() const { return m_allowChangeFont; }
    void setAllowChangeFont(bool allow);

    void setPreviewText(const QString &text);
    AALabel *preview() const { return m_preview; }

    // Runs the dialog modally; true when the user confirmed it.
    bool execute();
    // Tests answer instead of the user: the answer gets the dialog (its controls set from
    // the values given) and returns whether it was confirmed.
    using ExecuteSeam = Seam<bool(AAFontDialog &dialog)>;
    static ExecuteSeam &executeSeam();

    // The texture picture from a file; an unreadable file is reported and changes nothing.
    void loadTextureFile(const QString &path);

    void setVisible(bool visible) override;

private:
    void fitToScreen();
    QWidget *createFontPage();
    QWidget *createShadowPage();
    QWidget *createFillPage();
    QWidget *createEffectsPage();
    QSpinBox *spin(const char *name, int min, int max, std::function<void(int)> apply);
    QCheckBox *check(const char *name, const QString &text, std::function<void(bool)> apply);
    ColorPicker *colorPicker(const char *name, std::function<void(qint32)> apply);
    QComboBox *choice(const char *name, const QStringList &items, std::function<void(int)> apply);
    void showValues();
    void changed();
    void browseTexture();
    void updateTextureInfo();

    LabelFont m_font;
    TextEffects m_effects;
    bool m_allowChangeFont = true;
    bool m_showing = false;

    AALabel *m_preview = nullptr;
    QScrollArea *m_scroll = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_fontPage = nullptr;
    QComboBox *m_fontName = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr,
              *m_strikeOut = nullptr;
    ColorPicker *m_fontColor = nullptr;

    QCheckBox *m_shadow = nullptr;
    QSpinBox *m_shadowAlpha = nullptr, *m_shadowBlur = nullptr, *m_shadowOffsetX = nullptr,
             *m_shadowOffsetY = nullptr;
    ColorPicker *m_shadowColor = nullptr;

    QCheckBox *m_gradual = nullptr;
    ColorPicker *m_gradualStart = nullptr, *m_gradualEnd = nullptr;
    QComboBox *m_gradualStyle = nullptr;
    QCheckBox *m_texture = nullptr;
    QComboBox *m_textureMode = nullptr;
    QLabel *m_textureInfo = nullptr;

    QSpinBox *m_alpha = nullptr, *m_blur = nullptr, *m_noise = nullptr, *m_spray = nullptr,
             *m_angle = nullptr;
    QCheckBox *m_outline = nullptr, *m_horzMirror = nullptr, *m_vertMirror = nullptr;
};
