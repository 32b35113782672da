#pragma once
// The two elements of a tool on the tools panel and in the picture selector: the picture,
// stretched to its box, and the name under it, which shows whether the tool is marked.
// A press on either, and a double-click, are reported. To assistive technology the picture is
// a button and the name a check box, both named by the tool's name.

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace sweepbook {

class ToolPicture : public QWidget
{
    Q_OBJECT
public:
    explicit ToolPicture(QWidget *parent);

    // Loads the picture file of that name in folder; where it is missing, not a picture or
    // named outside the folder, a neutral placeholder with the name stands in. Returns
    // whether the picture could be loaded.
    bool load(const QString &folder, const QString &name);
    bool haspicture() const { return !m_picture.isNull(); }

Q_SIGNALS:
    void pressed();
    void doubleclicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QString m_name;
};

class ToolName : public QLabel
{
    Q_OBJECT
    // Marked, as assistive technology reads a check box.
    Q_PROPERTY(bool checked READ marked)
public:
    explicit ToolName(QWidget *parent);

    // Highlight colours when marked, button colours otherwise.
    void setmarked(bool marked);
    bool marked() const { return m_marked; }

Q_SIGNALS:
    void pressed();
    void doubleclicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_marked = false;
};

// A tool's picture and name, named bmpimage<i> and bmplabel<i> after their place in the list.
struct Toolpair
{
    ToolPicture *picture = nullptr;
    ToolName *name = nullptr;
};

// Makes pair i on parent; a press on the picture or the name calls pressed.
Toolpair maketoolpair(QWidget *parent, int i, std::function<void()> pressed);

} // namespace sweepbook
