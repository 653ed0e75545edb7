#pragma once

#include "platform/fontstyles.h"
#include "texteffects.h"

#include <QImage>
#include <QWidget>

// A label's font: face, size in points, stored colour (system references included), style.
struct LabelFont
{
    QString name = QStringLiteral("宋体");
    int size = 48;
    qint32 color = 0;
    FontStyles style;
    bool operator==(const LabelFont &other) const = default;
};

// The anti-aliased label: text with effects, rendered into a cached image when
// text, font, effects or size change; a paint that changes nothing blits the cache.
// It sizes itself to its text, keeping its left edge.
class AALabel : public QWidget
{
    Q_OBJECT
public:
    enum class Align { Left, Right };

    explicit AALabel(QWidget *parent = nullptr);
    ~AALabel() override;

    QString text() const;
    void setText(const QString &text);
    const LabelFont &labelFont() const;
    void setLabelFont(const LabelFont &font);
    const TextEffects &effects() const;
    void setEffects(const TextEffects &effects);
    Align align() const;
    void setAlign(Align align);
    bool isTransparent() const;
    void setTransparent(bool transparent);
    int tag() const;
    void setTag(int tag);
    void setHint(const QString &hint); // the tooltip

signals:
    void clicked();
    void doubleClicked();
};
