/*
 * Builds the text page: two title lines with a centre box and a font button each, then rows for
 * the date, time, weekday and time-difference formats. Each of those rows has a combo box and a
 * font button, and all but the difference row also have a show box. Rows sit 40 pixels apart
 * through the row lambda, and the factories fontButton, showBox and combo fix each kind of
 * widget's column and vertical offset within a row. Title edits, show boxes and font buttons run
 * handlers on change, while the centre boxes and combo boxes are connected to none here. All
 * widgets are bound to kSystemSection keys, with the editable date and time combos going through
 * formatComboKey and the fixed lists through indexComboKey.
 */
#include "tfrmconfig.h"

#include "tfrmconfig_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitleFontHint = QStringLiteral("设置顶端标题的字体");

} // namespace

DialogPage TfrmConfig::textPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));

    // Top of a row: 14 plus 40 per index, so row(2) is 94 and row(5) is 214. Captions sit 4 lower
    // to line up with the 22-high edits.
    auto row = [page](int index) { return 14 + index * 40; };
    // One pixel above the row and 24 high, so the button overhangs the 22-high edit by a pixel at
    // top and bottom.
    auto fontButton = [page](const char *name, int y) {
        return place(new QPushButton(QStringLiteral("字体"), page), name, 272, y - 1, 58, 24);
    };
    // One pixel below the row and 20 high, inside the edit's band. Every box starts checked, so
    // until loading sets them each centre and show box is on.
    auto showBox = [page](const char *name, const QString &text, int y) {
        auto *box = place(new QCheckBox(text, page), name, 216, y + 1, 52, 20);
        box->setChecked(true);
        return box;
    };
    auto combo = [page](const char *name, int y, bool editable, const QStringList &items) {
        auto *box = place(new QComboBox(page), name, 58, y, 150, 22);
        box->setEditable(editable);
        if (editable) {
            // NoInsert keeps Enter in an editable box from appending the typed text as a new item.
            box->setInsertPolicy(QComboBox::NoInsert);
            // A format is stored as typed: completion would turn "hh:nn" into an item
            // that merely starts the same way, and swallow the Enter meant for OK.
            box->setCompleter(nullptr);
        }
        // On an empty box addItems makes the first item current, so each combo starts on its first
        // entry.
        box->addItems(items);
        return box;
    };

    caption(QStringLiteral("标题1"), page, 12, row(0) + 4);
    title1 = place(new QLineEdit(page), "title1", 58, row(0), 150, 22);
    cb_Center_Title1 = showBox("cb_Center_Title1", QStringLiteral("居中"), row(0));
    btn_font_1 = fontButton("btn_font_1", row(0));
    btn_font_1->setToolTip(kTitleFontHint);

    caption(QStringLiteral("标题2"), page, 12, row(1) + 4);
    title2 = place(new QLineEdit(page), "title2", 58, row(1), 150, 22);
    cb_Center_Title2 = showBox("cb_Center_Title2", QStringLiteral("居中"), row(1));
    btn_font_2 = fontButton("btn_font_2", row(1));
    btn_font_2->setToolTip(kTitleFontHint);

    caption(QStringLiteral("年月日"), page, 12, row(2) + 4);
    // Editable, so the user may type a format that is not in this list.
    cbb_nyr = combo("cbb_nyr", row(2), true,
        {QStringLiteral("yyyy年mm月dd日"), QStringLiteral("yyyy年m月d日"),
            QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy-m-d"), QStringLiteral("yyyy.mm.dd"),
            QStringLiteral("yyyy.m.d"), QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/m/d"),
            QStringLiteral("mm月dd日"), QStringLiteral("m月d日")});
    cb_showNYR = showBox("cb_showNYR", QStringLiteral("显示"), row(2));
    btn_font_nyr = fontButton("btn_font_nyr", row(2));

    caption(QStringLiteral("时分秒"), page, 12, row(3) + 4);
    cbb_sfm = combo("cbb_sfm", row(3), true,
        {QStringLiteral("hh时nn分ss秒"), QStringLiteral("hh时nn分"), QStringLiteral("h时n分s秒"),
            QStringLiteral("h时n分"), QStringLiteral("hh:nn:ss"), QStringLiteral("hh:nn"),
            QStringLiteral("h:n:s"), QStringLiteral("h:n")});
    cb_showSFm = showBox("cb_showSFm", QStringLiteral("显示"), row(3));
    btn_font_sfm = fontButton("btn_font_sfm", row(3));

    caption(QStringLiteral("星期"), page, 12, row(4) + 4);
    // Each item is one comma-separated list of seven names, Sunday first. The box is not editable,
    // so only these three lists can be chosen.
    cbb_week = combo("cbb_week", row(4), false,
        {QStringLiteral("星期日,星期一,星期二,星期三,星期四,星期五,星期六"),
            QStringLiteral("Sunday,Monday, Tuesday,Wednesday,Thursday,Friday,Saturday"),
            QStringLiteral("Sun,Mon, Tue,Wed,Thu,Fri,Sat")});
    cb_showWeek = showBox("cb_showWeek", QStringLiteral("显示"), row(4));
    btn_font_week = fontButton("btn_font_week", row(4));

    caption(QStringLiteral("时差"), page, 12, row(5) + 4);
    // This row has no show box; its font button still sits in the same column as the others.
    cbb_diff = combo("cbb_diff", row(5), false,
        {QStringLiteral("d天hh时nn分ss秒"), QStringLiteral("d天hh时nn分"),
            QStringLiteral("d天h时n分s秒"), QStringLiteral("d天h时n分"),
            QStringLiteral("d:hh:nn:ss"), QStringLiteral("d:hh:nn"), QStringLiteral("d:h:n:s"),
            QStringLiteral("d:h:n"), QStringLiteral("d天")});
    btn_font_diff = fontButton("btn_font_diff", row(5));

    // The centre boxes and the four combos get no handler here; their values reach the settings
    // only through the keys bound below.
    connect(title1, &QLineEdit::textChanged, this, handler(&TfrmConfig::title1Change));
    connect(title2, &QLineEdit::textChanged, this, handler(&TfrmConfig::title2Change));
    connect(cb_showNYR, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showNYRClick));
    connect(cb_showSFm, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showSFmClick));
    connect(cb_showWeek, &QCheckBox::toggled, this, handler(&TfrmConfig::cb_showWeekClick));
    connect(btn_font_1, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_1Click));
    connect(btn_font_2, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_2Click));
    connect(btn_font_nyr, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_nyrClick));
    connect(btn_font_sfm, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_sfmClick));
    connect(btn_font_week, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_weekClick));
    connect(btn_font_diff, &QPushButton::clicked, this, handler(&TfrmConfig::btn_font_diffClick));

    DialogPage result {page, QStringLiteral("文字"), {}};
    using namespace systemkey;
    // indexComboKey is used for the two fixed lists, so if it keeps a position, the order of the
    // weekday and difference items above is part of what saved settings mean. Inserting or
    // reordering an item would then shift every stored choice.
    result.addKeys(kSystemSection,
        {lineEditKey(caption1, title1), lineEditKey(caption2, title2),
            checkBoxKey(center1, cb_Center_Title1), checkBoxKey(center2, cb_Center_Title2),
            checkBoxKey(showNyr, cb_showNYR), checkBoxKey(showSfm, cb_showSFm),
            checkBoxKey(showWeek, cb_showWeek), formatComboKey(cbbNyr, cbb_nyr),
            formatComboKey(cbbSfm, cbb_sfm), indexComboKey(cbbDiff, cbb_diff),
            indexComboKey(cbbWeek, cbb_week)});
    return result;
}
