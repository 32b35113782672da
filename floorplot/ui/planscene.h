#pragma once
// The plan drawn as a scene in twips: the area frame, the outlines of every shape row (Line1
// to Line4, Circle1) in one layer, an item per row for its label (Shapename), the selection
// marker, the drag ghosts and the ruler's pad and line. The scene follows the plan through
// PlanObserver and hands the mouse on labels, the rotate handle and the ruler's pad to the plan.

#include "floorplot/core/plan.h"
#include "floorplot/ui/planitems.h"

#include <QGraphicsScene>
#include <array>
#include <vector>

namespace floorplot {

class PlanScene : public QGraphicsScene, public PlanObserver, public LabelHandler
{
    Q_OBJECT
public:
    explicit PlanScene(Plan &plan, QObject *parent = nullptr);
    ~PlanScene() override;

    // The items of a row, for tests and the window.
    const DrawnSegment *line(int row, int k) const { return m_outlines->line(row, k); }
    const DrawnCircle *circle(int row) const { return m_outlines->circle(row); }
    QColor outlinecolour(int row) const { return m_outlines->colour(row); }
    NameLabelItem *shapename(int row) const { return m_labels[std::size_t(row)]; }
    OutlineLayer *outlines() const { return m_outlines; }
    MarkerLineItem *activeline() const { return m_activeline; }
    HandleItem *rotatehandle() const { return m_rotatehandle; }
    GhostLabelItem *whilemoveshapename() const { return m_ghostlabel; }
    GhostSquareItem *whilemoverotate() const { return m_ghostsquare; }
    AreaFrameItem *areaframe() const { return m_areaframe; }
    RulerPadItem *jyougipad() const { return m_rulerpad; }
    RulerLineItem *jyougi() const { return m_rulerline; }
    UnderlayItem *underlay() const { return m_underlay; }

    // While on, a left press anywhere on the surface picks that point (pointpicked) and does
    // nothing else; any other press ends the picking (pickingcancelled).
    void setpicking(bool on);
    bool picking() const { return m_picking; }

    // PlanObserver
    void rowcreated(int row) override;
    void rowremoved(int row) override;
    void rowchanged(int row) override;
    void segmentsraised(int row) override;
    void labelraised(int row) override;
    void rowscleared() override;
    void markerchanged() override;
    void ghostchanged() override;
    void ghostraised() override;
    void framechanged() override;
    void rotateghostchanged() override;
    void rulerchanged() override;

    // LabelHandler
    void labelpressed(int row, QPointF position) override;
    void labelmoved(int row, QPointF position, int buttons) override;
    void labelreleased(int row) override;
    void labeldoubleclicked(int row) override;

Q_SIGNALS:
    void labeldoubleclick(int row);
    void areaframepressed();
    // A move of the rotate handle for which no turn could be computed.
    void rotatefailed();
    void rulerupdated();
    // A drag of a label or of the rotate handle begins (for the row), and ends: the history
    // makes one step of it when the row changed.
    void editbegins(int row);
    void editends(const QString &what);
    // A label was pressed: the selection may be another.
    void labelselected();
    // The area frame was placed anew (its size or place changed).
    void frameupdated();
    // A drag with Shift held that began on the underlay: its start, its moves and its end.
    void underlaydragbegins(QPointF position);
    void underlaydragged(QPointF position);
    void underlaydragends();
    void pointpicked(QPointF position);
    void pickingcancelled();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void syncrow(int row);
    void settle();
    DragCallbacks handlecallbacks();
    DragCallbacks padcallbacks();

    Plan &m_plan;
    std::vector<NameLabelItem *> m_labels; // by row; row 0 has none
    double m_front = 1;                    // z of the label brought to the front last
    AreaFrameItem *m_areaframe;
    OutlineLayer *m_outlines;
    MarkerLineItem *m_activeline;
    HandleItem *m_rotatehandle;
    GhostLabelItem *m_ghostlabel;
    GhostSquareItem *m_ghostsquare;
    RulerPadItem *m_rulerpad;
    RulerLineItem *m_rulerline;
    UnderlayItem *m_underlay;
    bool m_draggingunderlay = false;
    bool m_picking = false;
};

} // namespace floorplot
