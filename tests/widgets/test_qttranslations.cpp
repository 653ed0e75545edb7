// Qt's own dialogs and buttons speak the program's language, whatever the locale.
#include "widgets/qttranslations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

QString texts(const QWidget &root)
{
    QStringList out;
    for (const QLabel *label : root.findChildren<QLabel *>())
        out << label->text();
    for (const QPushButton *button : root.findChildren<QPushButton *>())
        out << button->text();
    return out.join(QLatin1Char('|'));
}

TEST(QtTranslations, StandardButtonsAndDialogsAreChinese)
{
    QTranslator *translator = installQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's Chinese catalogue is not installed";
    const auto remove = qScopeGuard([translator] {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    });

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(hasChinese(buttons.button(QDialogButtonBox::Ok)->text()));
    EXPECT_TRUE(hasChinese(buttons.button(QDialogButtonBox::Cancel)->text()));

    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_TRUE(hasChinese(colors.windowTitle())) << colors.windowTitle().toStdString();
    EXPECT_TRUE(hasChinese(texts(colors))) << texts(colors).toStdString();

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(hasChinese(texts(files))) << texts(files).toStdString();
}

} // namespace
