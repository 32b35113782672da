#include "floorplot/ui/planscene.h"

namespace floorplot {

namespace {
// The marker line runs behind the shapes and their labels; the handle and the ghosts stay
// above every shape, however often shapes come to the front.
constexpr double markerlinez = 0.5;
constexpr double handlez = 1e12;
constexpr double ghostz = 2e12;
} // namespace

PlanScene::PlanScene(Plan &plan, QObject *parent)
    : QGraphicsScene(parent)
    , m_plan(plan)
    , m_rows(1)
    , m_areaframe(new AreaFrameItem([this] { Q_EMIT areaframepressed(); }))
    , m_activeline(new MarkerLineItem)
    , m_rotatehandle(new HandleItem)
    , m_ghostlabel(new GhostLabelItem)
    , m_ghostsquare(new GhostSquareItem)
{
    setBackgroundBrush(Qt::white);
    m_areaframe->setZValue(0);
    addItem(m_areaframe);
    m_activeline->setZValue(markerlinez);
    addItem(m_activeline);
    m_rotatehandle->setZValue(handlez);
    addItem(m_rotatehandle);
    for (QGraphicsItem *item :
         std::initializer_list<QGraphicsItem *>{m_ghostlabel, m_ghostsquare}) {
        item->setZValue(ghostz);
        addItem(item);
    }
    m_plan.setobserver(this);
    for (int row = 1; row <= m_plan.shapecount(); ++row)
        rowcreated(row);
    framechanged();
    markerchanged();
}

PlanScene::~PlanScene()
{
    m_plan.setobserver(nullptr);
}

void PlanScene::rowcreated(int row)
{
    if (std::size_t(row) >= m_rows.size())
        m_rows.resize(std::size_t(row) + 1);
    RowItems &items = m_rows[std::size_t(row)];
    for (SegmentItem *&line : items.lines) {
        line = new SegmentItem;
        addItem(line);
    }
    items.circle = new EllipseItem;
    addItem(items.circle);
    items.label = new NameLabelItem(row, this);
    addItem(items.label);
    syncrow(row);
}

void PlanScene::rowchanged(int row)
{
    syncrow(row);
}

void PlanScene::syncrow(int row)
{
    const ShapeElements &e = m_plan.elements(row);
    RowItems &items = m_rows[std::size_t(row)];
    for (std::size_t k = 0; k < 4; ++k) {
        SegmentItem *line = items.lines[k];
        const Segment &s = e.lines[k];
        line->setLine(s.x1, s.y1, s.x2, s.y2);
        line->setcolour(e.color);
        line->setVisible(e.linevisible[k]);
    }
    items.circle->setbox(e.circle);
    items.circle->setcolour(e.color);
    items.circle->setVisible(e.circlevisible);
    items.label->setlabel(e.label);
}

void PlanScene::segmentsraised(int row)
{
    for (SegmentItem *line : m_rows[std::size_t(row)].lines)
        line->setZValue(++m_front);
}

void PlanScene::labelraised(int row)
{
    m_rows[std::size_t(row)].label->setZValue(++m_front);
}

void PlanScene::rowscleared()
{
    for (std::size_t row = 1; row < m_rows.size(); ++row) {
        RowItems &items = m_rows[row];
        for (SegmentItem *line : items.lines)
            delete line;
        delete items.circle;
        delete items.label;
    }
    m_rows.resize(1);
    m_front = 1;
}

void PlanScene::markerchanged()
{
    const Marker &marker = m_plan.marker();
    m_activeline->setLine(marker.line.x1, marker.line.y1, marker.line.x2, marker.line.y2);
    m_rotatehandle->setPos(marker.handle.left, marker.handle.top);
    m_activeline->setVisible(marker.visible);
    m_rotatehandle->setVisible(marker.visible);
}

void PlanScene::ghostchanged()
{
    m_ghostlabel->setlabel(m_plan.ghost());
}

void PlanScene::ghostraised()
{
    m_ghostlabel->setZValue(ghostz);
}

void PlanScene::framechanged()
{
    const Box &frame = m_plan.areaframe();
    m_areaframe->setRect(frame.left, frame.top, frame.width, frame.height);
}

void PlanScene::labelpressed(int row, QPointF position)
{
    m_plan.labelpress(row, position);
}

void PlanScene::labelmoved(int row, QPointF position, int buttons)
{
    m_plan.labelmove(row, position, buttons);
}

void PlanScene::labelreleased(int row)
{
    m_plan.labelrelease(row);
}

void PlanScene::labeldoubleclicked(int row)
{
    // The dialog that opens is modal: the label lets go of the mouse first.
    if (QGraphicsItem *grabber = mouseGrabberItem())
        grabber->ungrabMouse();
    Q_EMIT labeldoubleclick(row);
}

} // namespace floorplot
