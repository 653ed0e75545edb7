// Qt's own dialogs and buttons speak the program's language, whatever the locale.
#include "widgets/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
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

// Texts looked up rather than dialogs built: Qt's colour and file dialogs keep state in
// the user's settings when they close.
struct QtText
{
    const char *context, *source;
};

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

    for (const QtText &t : {QtText {"QColorDialog", "Select Color"},
             QtText {"QColorDialog", "&Basic colors"}, QtText {"QFileDialog", "Look in:"},
             QtText {"QFileDialog", "File &name:"}, QtText {"QPlatformTheme", "Open"}}) {
        const QString text = QCoreApplication::translate(t.context, t.source);
        EXPECT_TRUE(hasChinese(text)) << t.context << ": " << text.toStdString();
    }
}

} // namespace
