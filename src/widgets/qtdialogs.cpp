/*
 * Wraps Qt's colour and file dialogs so they fit the screen and show file details in Chinese. The
 * colour picker is embedded as a plain widget in a scroll area above our own OK and Cancel
 * buttons, and is sized once, when it is first shown. Both file choosers configure a QFileDialog
 * and hand it to a shared helper. That helper adds the Chinese column proxy, bounds the size by
 * roomOnScreen, runs the dialog modally and returns the first selected path or an empty string.
 */
#include "qtdialogs.h"

#include "screenroom.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Qt's colour dialog has a fixed size, taller than a 1280x800 screen at twice
// the scale: its picker goes into a page that scrolls, under buttons of ours.
class ColorDialog : public QDialog
{
public:
    ColorDialog(const QColor &initial, QWidget *parent) : QDialog(parent)
    {
        m_picker = new QColorDialog(initial);
        setWindowTitle(m_picker->windowTitle());
        // Turned into a plain child widget so it can live inside the scroll area instead of
        // opening its own window.
        m_picker->setWindowFlags(Qt::Widget);
        // NoButtons because our button box below supplies OK and Cancel; the Qt-drawn picker is
        // needed to embed it as a widget.
        m_picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        // Esc inside the picker closes the picker, as a dialog of its own would.
        connect(m_picker, &QDialog::rejected, this, &QDialog::reject);

        m_area = new QScrollArea;
        m_area->setFrameShape(QFrame::NoFrame);
        // Resizable so the picker grows to fill the viewport when there is room, and scroll bars
        // appear only when it is larger.
        m_area->setWidgetResizable(true);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_area->setWidget(m_picker);

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_area, 1);
        layout->addWidget(buttons);
    }

    QColor color() const { return m_picker->currentColor(); }

    void setVisible(bool visible) override
    {
        // Sized before QDialog places it, so it is centred with the size it shows at.
        if (visible && !isVisible()) {
            // Natural size: the picker and the button box stacked, as wide as the wider of the
            // two, plus the layout's margins and spacing.
            const QSize content = m_picker->sizeHint();
            const QMargins margins = layout()->contentsMargins();
            const QSize buttons = findChild<QDialogButtonBox *>()->sizeHint();
            QSize size(
                std::max(content.width(), buttons.width()) + margins.left() + margins.right(),
                content.height() + layout()->spacing() + buttons.height() + margins.top()
                    + margins.bottom());
            const QSize room = roomOnScreen(this);
            // A vertical scroll bar takes width from the viewport, so its width is added, and a
            // horizontal one adds its height; e.g. a picker taller than the room gains the scroll
            // bar's width.
            if (size.height() > room.height())
                size.rwidth() += m_area->verticalScrollBar()->sizeHint().width();
            if (size.width() > room.width())
                size.rheight() += m_area->horizontalScrollBar()->sizeHint().height();
            // Still clamped to the room, so what doesn't fit scrolls while the buttons stay in
            // view.
            resize(size.boundedTo(room));
        }
        // Only a hidden-to-shown change resizes; showing again while visible keeps the current
        // size.
        QDialog::setVisible(visible);
    }

private:
    QColorDialog *m_picker = nullptr;
    QScrollArea *m_area = nullptr;
};

// The file list's sizes, kinds and dates come from the system's locale and
// mime catalogue; these say them in Chinese.
class ChineseFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Non-display roles, column 0 (the name) and any source other than a QFileSystemModel pass
        // through unchanged.
        if (role != Qt::DisplayRole || !files || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        switch (index.column()) {
        case 1:
            // Folders show no size; files get 1024-based units to one decimal place.
            return info.isDir()
                ? QString()
                : chinese.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (info.isDir())
                return QStringLiteral("文件夹");
            // The kind is the upper-cased suffix, so report.pdf shows as PDF 文件; a name without a
            // suffix shows just 文件.
            return info.suffix().isEmpty() ? QStringLiteral("文件")
                                           : info.suffix().toUpper() + QStringLiteral(" 文件");
        case 3:
            // Year, unpadded month and day, and 24-hour time.
            return chinese.toString(info.lastModified(), QStringLiteral("yyyy/M/d H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

} // namespace

std::optional<QColor> chooseColor(const QColor &initial, QWidget *parent)
{
    ColorDialog dialog(initial, parent);
    // An invalid colour counts as a cancel, so callers only receive a usable colour.
    if (dialog.exec() != QDialog::Accepted || !dialog.color().isValid())
        return std::nullopt;
    return dialog.color();
}

namespace {

QString chooseFile(QFileDialog &dialog)
{
    // The descriptions already name their patterns, so Qt need not repeat them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Parented to the dialog, which then owns and deletes the proxy.
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    // Bounded before exec, so the first show already fits the screen.
    dialog.resize(dialog.sizeHint().boundedTo(roomOnScreen(&dialog)));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString chooseFileToOpen(
    QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chooseFile(dialog);
}

QString chooseFileToSave(QWidget *parent, const QString &title, const QString &dir,
    const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    return chooseFile(dialog);
}
