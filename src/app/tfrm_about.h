#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: logo, title, the project's name, version and licence (the
// licence a link), a memo and a close button. Fixed size, only a close box; it handles no keys of
// its own.
class Tfrm_about : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_about(QWidget *parent = nullptr);
    ~Tfrm_about() override;

    static QString titleText(); // "Orvane计时牌 Ver 0.34"
    static constexpr int kClientWidth = 414;
    static constexpr int kClientHeight = 343;

    QLabel *Image1 = nullptr; // the logo
    QLabel *P_info = nullptr;
    QLabel *lbl_author = nullptr;
    QLabel *lbl_phone = nullptr;
    QLabel *Email = nullptr;
    QLabel *lbl_home = nullptr;
    QLabel *lbl_shop = nullptr;
    QLabel *lbl_im = nullptr;
    QFrame *Bevel1 = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *btn_close = nullptr;

    // The link a contact label opens (its "target" property), empty for plain lines.
    static QString linkTarget(const QLabel *label);

    // Handlers.
    void FormCreate();
    void btn_closeClick();

private:
    QLabel *addLine(int top, const QString &caption, const QString &target, const QString &shown);
    void openLink(const QString &target);
};
