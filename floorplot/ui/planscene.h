#pragma once
// The plan drawn as a scene in twips: the area frame, six items per shape row (Line1 to
// Line4, Circle1, Shapename), the selection marker, the drag ghosts and the ruler's pad and
// line. The scene follows the plan through PlanObserver and hands the mouse on labels, the
// rotate handle and the ruler's pad to the plan.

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
    SegmentItem *line(int row, int k) const
    {
        return m_rows[std::size_t(row)].lines[std::size_t(k)];
    }
    EllipseItem *circle(int row) const { return m_rows[std::size_t(row)].circle; }
    NameLabelItem *shapename(int row) const { return m_rows[std::size_t(row)].label; }
    MarkerLineItem *activeline() const { return m_activeline; }
    HandleItem *rotatehandle() const { return m_rotatehandle; }
    GhostLabelItem *whilemoveshapename() const { return m_ghostlabel; }
    GhostSquareItem *whilemoverotate() const { return m_ghostsquare; }
    AreaFrameItem *areaframe() const { return m_areaframe; }
    RulerPadItem *jyougipad() const { return m_rulerpad; }
    RulerLineItem *jyougi() const { return m_rulerline; }

    // PlanObserver
    void rowcreated(int row) override;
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

private:
    struct RowItems
    {
        std::array<SegmentItem *, 4> lines{};
        EllipseItem *circle = nullptr;
        NameLabelItem *label = nullptr;
    };
    void syncrow(int row);
    void settle();
    DragCallbacks handlecallbacks();
    DragCallbacks padcallbacks();

    Plan &m_plan;
    std::vector<RowItems> m_rows; // by row; row 0 has no items
    double m_front = 1;           // z of the element brought to the front last
    AreaFrameItem *m_areaframe;
    MarkerLineItem *m_activeline;
    HandleItem *m_rotatehandle;
    GhostLabelItem *m_ghostlabel;
    GhostSquareItem *m_ghostsquare;
    RulerPadItem *m_rulerpad;
    RulerLineItem *m_rulerline;
};

} // namespace floorplot
