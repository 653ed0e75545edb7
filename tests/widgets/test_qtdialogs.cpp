// Qt's colour and file dialogs as the program shows them.
#include "widgets/qtdialogs.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `inspect` on the modal dialog once it is up.
void whenShown(std::function<void(QDialog &)> inspect)
{
    // A zero-interval single shot runs when the event loop next turns, which is inside the
    // dialog's modal loop, so the dialog is already up.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Only records the failure; the call that opened the dialog goes on as before.
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        inspect(*dialog);
    });
}

TEST(QtDialogs, TheColourPickerScrollsWithinTheScreenUnderItsOwnButtons)
{
    // Queued before chooseColor, so it fires inside the picker's modal loop.
    whenShown([](QDialog &dialog) {
        auto *picker = dialog.findChild<QColorDialog *>();
        ASSERT_NE(picker, nullptr);
        auto *area = dialog.findChild<QScrollArea *>();
        ASSERT_NE(area, nullptr);
        // The picker is the scroll area's content, so it can scroll while the outer dialog stays
        // within the screen's available area.
        EXPECT_EQ(area->widget(), picker);
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
        picker->setCurrentColor(QColor(12, 34, 56));
        // The outer dialog's OK, not the picker's own, is what makes chooseColor return the chosen
        // colour.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(chooseColor(Qt::white, nullptr), QColor(12, 34, 56));

    // Esc where the picker has the focus cancels the whole dialog.
    whenShown([](QDialog &dialog) {
        auto *picker = dialog.findChild<QColorDialog *>();
        ASSERT_NE(picker, nullptr);
        QTest::keyClick(picker, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Cancelling gives nullopt rather than the starting colour.
    EXPECT_EQ(chooseColor(Qt::white, nullptr), std::nullopt);
}

TEST(QtDialogs, TheFileListSaysSizesKindsAndDatesInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile picture(dir.filePath(QStringLiteral("a.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(66, 'x'));
    picture.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    QStringList file, folder;
    // Captures by reference: file and folder are filled inside the callback and checked after
    // chooseFileToOpen returns.
    whenShown([&](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        ASSERT_NE(files, nullptr);
        QAbstractProxyModel *proxy = files->proxyModel();
        ASSERT_NE(proxy, nullptr);
        auto *model = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
        ASSERT_NE(model, nullptr);
        // Columns 1 to 3 hold size, kind and date; source indexes are mapped through the dialog's
        // proxy so the texts are those the view shows.
        const auto row = [&](const QString &name) {
            const QModelIndex source = model->index(dir.filePath(name));
            QStringList texts;
            for (int column = 1; column <= 3; ++column)
                texts << proxy->mapFromSource(source.siblingAtColumn(column)).data().toString();
            return texts;
        };
        // The folder is read in the background.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !row(QStringLiteral("a.jpg"))[0].isEmpty(); }));
        file = row(QStringLiteral("a.jpg"));
        folder = row(QStringLiteral("sub"));
        // Rejecting makes chooseFileToOpen return an empty result, which is checked below.
        dialog.reject();
    });
    EXPECT_TRUE(chooseFileToOpen(
        nullptr, QStringLiteral("打开"), dir.path(), QStringLiteral("图片 (*.jpg)"))
                    .isEmpty());
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(file[0], QStringLiteral("66 字节"));
    EXPECT_EQ(file[1], QStringLiteral("JPG 文件"));
    EXPECT_EQ(folder[1], QStringLiteral("文件夹"));
    for (const QString &date : {file[2], folder[2]}) {
        EXPECT_FALSE(date.isEmpty());
        // No Latin letter may appear in either date text.
        EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << date.toStdString();
    }
}

TEST(QtDialogs, AFileToSaveTypedWithoutItsExtensionGetsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    whenShown([](QDialog &dialog) {
        auto *files = qobject_cast<QFileDialog *>(&dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectFile(QStringLiteral("school"));
        dialog.accept(); // the file dialog's own accept, which adds the suffix
    });
    // Only 'school' was selected, yet the returned path in the dialog's folder ends in '.ics'.
    EXPECT_EQ(chooseFileToSave(nullptr, QStringLiteral("导出"), dir.path(),
                  QStringLiteral("日历文件 (*.ics)"), QStringLiteral("ics")),
        dir.filePath(QStringLiteral("school.ics")));
}

} // namespace
