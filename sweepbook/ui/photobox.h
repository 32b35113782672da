#pragma once
// The room's photo: drawn whole in its box, keeping its aspect ratio, in the middle of the box.
// A photo that the room names but that could not be read leaves a placeholder with its name,
// and says why in its tip.

#include <QImage>
#include <QWidget>

class QPainter;

namespace sweepbook {

// The neutral stand-in for a picture that could not be read: a grey box with its name.
void drawplaceholder(QPainter &painter, const QRect &box, const QString &name);

class PhotoBox : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoBox(QWidget *parent = nullptr);

    void setpicture(const QImage &picture);
    // A photo named name that could not be read, for the reason given.
    void setplaceholder(const QString &name, const QString &reason);
    void clear();

    bool haspicture() const { return !m_picture.isNull(); }
    bool hasplaceholder() const { return !m_name.isEmpty(); }
    // Where the picture is drawn.
    QRect drawnrect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QString m_name; // of a photo that could not be read
};

} // namespace sweepbook
