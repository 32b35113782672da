#pragma once
// The plan's underlay (下絵) in the window: the picture read once, scaled down to what a
// screen shows, and laid under the shapes at its place and strength; choosing a picture, its
// strength (濃さ), setting its scale by two points and their distance (縮尺を合わせる),
// moving it (a drag with Shift held) and taking it away (下絵を外す), each a step of the plan's
// history; and its file beside the plan ("<plan file name>.underlay").

#include "floorplot/core/underlay.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <optional>

class QWidget;

namespace floorplot {

class Plan;
class PlanHistory;
class PlanScene;

class PlanUnderlay : public QObject
{
    Q_OBJECT
public:
    PlanUnderlay(Plan &plan, PlanScene *scene, PlanHistory *history, QWidget *window);

    const std::optional<Underlay> &underlay() const { return m_underlay; }
    // The picture as read (scaled down), null while there is none or it could not be read.
    const QImage &picture() const { return m_picture; }
    // The whole picture's size in pixels.
    QSize picturesize() const { return m_picturesize; }
    // Why the picture could not be read; empty when it was.
    const QString &problem() const { return m_problem; }

    // The user's changes, one step each. choose asks for the picture with the open dialog.
    bool choose();
    bool usepicture(const QString &path);
    void setstrength(int percent);
    bool calibrate(QPointF frompixel, QPointF topixel, double metres);
    void remove();
    // A move by a drag: its steps follow the mouse, and the whole drag is one step.
    void beginmove(QPointF scenepoint);
    void moveto(QPointF scenepoint);
    void endmove();

    // The picture pixel (of the whole picture) at a point of the surface.
    std::optional<QPointF> pixelat(QPointF scenepoint) const;
    // Where a picture pixel lies on the surface.
    QPointF sceneat(QPointF pixel) const;

    // The underlay as the plan file's companion says, without a step (a plan was opened):
    // none, or one read from its file; the user is told of a picture that cannot be read.
    void set(const std::optional<Underlay> &underlay);
    // The underlay as another program changed its file (read again, or merged with the
    // changes made here), as one step; a picture that cannot be read is only noted (problem).
    void takein(const std::optional<Underlay> &underlay);
    // The file's text for a plan in that folder; empty when there is no underlay.
    QString filetext(const QString &planfolder) const;

    // The most pixels a side of the picture is read with.
    static int readlimit();

Q_SIGNALS:
    void changed();

private:
    void apply(const std::optional<Underlay> &underlay, bool tell);
    void step(const QString &text, const std::optional<Underlay> &before);
    void place();

    Plan &m_plan;
    PlanScene *m_scene;
    PlanHistory *m_history;
    QWidget *m_window;
    std::optional<Underlay> m_underlay;
    QImage m_picture;
    QSize m_picturesize;
    QString m_loaded; // the path the picture was read from
    QString m_problem;
    std::optional<Underlay> m_movestart;
    QPointF m_movefrom;
};

} // namespace floorplot
