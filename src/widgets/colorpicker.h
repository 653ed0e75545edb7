#pragma once

#include "platform/seam.h"

#include <QColor>
#include <QComboBox>

#include <optional>

// A colour combo box. Entries, in order: the default entry (black), the 16 standard
// colours, the system colours 0..30 but the unassigned 25, and the custom entry, which opens a
// colour dialog. Values are stored colours: 0x00BBGGRR, or 0xFF000000 + index for a system colour
// (negative as a signed number).
class ColorPicker : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kDefaultIndex = 0;
    static constexpr int kFirstStandardIndex = 1;
    static constexpr int kFirstSystemIndex = 17;
    static constexpr int kCustomIndex = 47;

    explicit ColorPicker(QWidget *parent = nullptr);

    // The selected entry's colour; black when nothing is selected.
    qint32 color() const;
    // Selects the first entry holding the colour, or puts it into the custom entry.
    // Emits colorChanged every time, changed or not.
    void setColor(qint32 stored);
    // The colour the custom entry holds, if it holds one.
    std::optional<qint32> customColor() const { return m_custom; }

    // Tests answer the colour dialog here instead of showing it; nullopt for a
    // cancelled dialog.
    using ColorDialogSeam = Seam<std::optional<QColor>(const QColor &initial, QWidget *parent)>;
    static ColorDialogSeam &colorDialogSeam();

signals:
    void colorChanged(qint32 stored);

private:
    void onActivated(int index);
    void setCustom(qint32 stored);

    std::optional<qint32> m_custom;
    int m_lastIndex = kDefaultIndex;
};
