#pragma once

#include <QImage>
#include <QWidget>

// The background picture control: fills its parent, stretches its picture to
// its own size without keeping the aspect ratio. A picture with alpha is drawn
// over the window colour of its palette (the board's colour). The scaled image
// is cached per size, so a repaint blits it.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    ~PictureBox() override;

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // Takes the pixels over and turns them into the screen's format, in place
    // when the picture is held nowhere else, so a deep-colour file costs no
    // second copy.
    void setPicture(QImage &&picture);

    // The cached image at the current size (device pixels); for tests.
    const QImage &scaledCache() const { return m_scaled; }

signals:
    void mousePressed(QMouseEvent *event); // accepted here, not passed to the parent
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fillParent();
    void renderCache(QSize target, qreal dpr);

    QImage m_picture;
    QImage m_scaled;
};
