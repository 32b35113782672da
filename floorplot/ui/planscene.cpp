#include "floorplot/ui/planscene.h"

#include <QCoreApplication>

namespace floorplot {

namespace {
// The outlines lie above the frame, the marker line behind the shapes and their labels, and
// the ruler's pad above the frame and below every label (outlines take no mouse input); the
// handle, the measuring line and the ghosts stay above every shape, however often labels come
// to the front.
constexpr double underlayz = -1;
constexpr double outlinez = 0.25;
constexpr double markerlinez = 0.5;
constexpr double rulerpadz = 0.75;
constexpr double rulerlinez = 0.9e12;
constexpr double handlez = 1e12;
constexpr double ghostz = 2e12;

constexpr int leftbutton = Qt::LeftButton;

// 2^10 cells: about 40 × 25 pixels each on a surface of 1,200 × 800.
constexpr int indexdepth = 10;
} // namespace

PlanScene::PlanScene(Plan &plan, QObject *parent)
    : QGraphicsScene(parent)
    , m_plan(plan)
    , m_labels(1, nullptr)
    , m_areaframe(new AreaFrameItem([this] { Q_EMIT areaframepressed(); }))
    , m_outlines(new OutlineLayer)
    , m_activeline(new MarkerLineItem)
    , m_rotatehandle(new HandleItem(handlecallbacks()))
    , m_ghostlabel(new GhostLabelItem)
    , m_ghostsquare(new GhostSquareItem)
    , m_rulerpad(new RulerPadItem(padcallbacks()))
    , m_rulerline(new RulerLineItem)
    , m_underlay(new UnderlayItem)
{
    setBackgroundBrush(Qt::white);
    // A tree of a fixed depth for the item index: the depth Qt chooses grows with the number
    // of items, and for a plan of 30,000 shapes (180,000 items) its tree of 2^17 cells took
    // 1.8 GB and seconds to build. Shapes on top of one another share a cell at any depth.
    setBspTreeDepth(indexdepth);
    m_underlay->setZValue(underlayz);
    addItem(m_underlay);
    m_areaframe->setZValue(0);
    addItem(m_areaframe);
    m_outlines->setZValue(outlinez);
    addItem(m_outlines);
    m_activeline->setZValue(markerlinez);
    addItem(m_activeline);
    m_rotatehandle->setZValue(handlez);
    addItem(m_rotatehandle);
    for (QGraphicsItem *item :
         std::initializer_list<QGraphicsItem *>{m_ghostlabel, m_ghostsquare}) {
        item->setZValue(ghostz);
        addItem(item);
    }
    m_rulerpad->setZValue(rulerpadz);
    addItem(m_rulerpad);
    m_rulerline->setZValue(rulerlinez);
    addItem(m_rulerline);
    connect(this, &QGraphicsScene::sceneRectChanged, this,
            [this](const QRectF &rect) { m_rulerpad->setrect(rect); });
    m_plan.setobserver(this);
    for (int row = 1; row <= m_plan.shapecount(); ++row)
        rowcreated(row);
    framechanged();
    markerchanged();
    rulerchanged();
}

DragCallbacks PlanScene::handlecallbacks()
{
    return {[this](QPointF position, int button) {
                if (button != leftbutton)
                    return;
                Q_EMIT editbegins(m_plan.activeshape());
                m_plan.rotatepress(position);
            },
            [this](QPointF position, int buttons) {
                if (!m_plan.rotating())
                    return;
                // A release that never arrived (the mouse was taken away meanwhile) ends the
                // turn where it stands.
                if (!(buttons & leftbutton)) {
                    m_plan.rotaterelease();
                    Q_EMIT editends(QStringLiteral("回転"));
                } else if (!m_plan.rotatemove(position)) {
                    Q_EMIT rotatefailed();
                }
            },
            [this](int button) {
                if (button != leftbutton || !m_plan.rotating())
                    return;
                m_plan.rotaterelease();
                Q_EMIT editends(QStringLiteral("回転"));
            }};
}

DragCallbacks PlanScene::padcallbacks()
{
    return {[this](QPointF position, int) { m_plan.rulerpress(position); },
            [this](QPointF position, int buttons) { m_plan.rulermove(position, buttons); },
            [this](int) { m_plan.rulerrelease(); }};
}

PlanScene::~PlanScene()
{
    m_plan.setobserver(nullptr);
    settle();
}

void PlanScene::settle()
{
    // Items added since the event loop last ran wait in a list of the scene to be polished,
    // and deleting an item searches that list: deleting thousands of waiting items took
    // seconds (a plan opened and replaced, or closed, before the loop ran again). The scene
    // does its waiting work first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void PlanScene::rowcreated(int row)
{
    if (std::size_t(row) >= m_labels.size())
        m_labels.resize(std::size_t(row) + 1, nullptr);
    NameLabelItem *&label = m_labels[std::size_t(row)];
    label = new NameLabelItem(row, this);
    addItem(label);
    syncrow(row);
}

void PlanScene::rowremoved(int row)
{
    if (row < 1 || std::size_t(row) + 1 != m_labels.size())
        return;
    settle();
    if (mouseGrabberItem() == m_labels.back())
        m_labels.back()->ungrabMouse();
    delete m_labels.back();
    m_labels.pop_back();
    m_outlines->removelastrow();
}

void PlanScene::rowchanged(int row)
{
    syncrow(row);
}

void PlanScene::syncrow(int row)
{
    const ShapeElements &e = m_plan.elements(row);
    m_outlines->setrow(row, e);
    m_labels[std::size_t(row)]->setlabel(e.label);
}

void PlanScene::segmentsraised(int)
{
    // Every outline lies in the one layer, below every label.
}

void PlanScene::labelraised(int row)
{
    m_labels[std::size_t(row)]->setZValue(++m_front);
}

void PlanScene::rowscleared()
{
    // The scene's own items step out while the scene is cleared, which deletes the rows'
    // items all at once: deleted one by one, each would cost time in proportion to the items
    // left, and a plan of thousands of shapes took seconds to give way to the next.
    const std::array<QGraphicsItem *, 9> own = {m_underlay,    m_areaframe,    m_outlines,
                                                m_activeline,  m_rotatehandle, m_ghostlabel,
                                                m_ghostsquare, m_rulerpad,     m_rulerline};
    settle();
    for (QGraphicsItem *item : own)
        removeItem(item);
    clear();
    for (QGraphicsItem *item : own)
        addItem(item);
    m_labels.resize(1);
    m_outlines->clear();
    m_front = 1;
}

void PlanScene::markerchanged()
{
    const Marker &marker = m_plan.marker();
    m_activeline->setLine(marker.line.x1, marker.line.y1, marker.line.x2, marker.line.y2);
    m_rotatehandle->setPos(marker.handle.left, marker.handle.top);
    m_activeline->setVisible(marker.visible);
    m_rotatehandle->setVisible(marker.visible);
    m_rotatehandle->setconcealed(!marker.handlevisible);
}

void PlanScene::rotateghostchanged()
{
    const RotateGhost &ghost = m_plan.rotateghost();
    m_ghostsquare->setPos(ghost.box.left, ghost.box.top);
    m_ghostsquare->setVisible(ghost.visible);
}

void PlanScene::rulerchanged()
{
    const Ruler &ruler = m_plan.ruler();
    m_rulerpad->setVisible(ruler.on);
    m_rulerline->setLine(ruler.line.x1, ruler.line.y1, ruler.line.x2, ruler.line.y2);
    m_rulerline->setVisible(ruler.linevisible);
    Q_EMIT rulerupdated();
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
    Q_EMIT frameupdated();
}

void PlanScene::setpicking(bool on)
{
    m_picking = on;
}

void PlanScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_picking) {
        event->accept();
        if (event->button() == Qt::LeftButton)
            Q_EMIT pointpicked(event->scenePos());
        else
            Q_EMIT pickingcancelled();
        return;
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) &&
        m_underlay->isVisible() && m_underlay->place().contains(event->scenePos())) {
        event->accept();
        m_draggingunderlay = true;
        Q_EMIT underlaydragbegins(event->scenePos());
        return;
    }
    QGraphicsScene::mousePressEvent(event);
}

void PlanScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_draggingunderlay) {
        event->accept();
        Q_EMIT underlaydragged(event->scenePos());
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void PlanScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_draggingunderlay) {
        event->accept();
        m_draggingunderlay = false;
        Q_EMIT underlaydragends();
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

void PlanScene::labelpressed(int row, QPointF position)
{
    Q_EMIT editbegins(row);
    m_plan.labelpress(row, position);
    Q_EMIT labelselected();
}

void PlanScene::labelmoved(int row, QPointF position, int buttons)
{
    m_plan.labelmove(row, position, buttons);
}

void PlanScene::labelreleased(int row)
{
    m_plan.labelrelease(row);
    Q_EMIT editends(QStringLiteral("移動"));
}

void PlanScene::labeldoubleclicked(int row)
{
    // The dialog that opens is modal: the label lets go of the mouse first.
    if (QGraphicsItem *grabber = mouseGrabberItem())
        grabber->ungrabMouse();
    Q_EMIT labeldoubleclick(row);
}

} // namespace floorplot
