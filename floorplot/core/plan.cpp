/*
 * Holds a plan's shape rows together with a parallel vector of drawn elements, the area frame
 * fitted to the drawing surface, the active shape and its marker, the label-drag ghost, the
 * rotation ghost and the ruler. Element slot 0 is never a shape, so a row number indexes both the
 * table and m_elements. Each edit changes the row or its elements, reports it to the observer, and
 * usually ends with placeactivemarker so the marker follows the active shape. relayout refits the
 * frame and carries every shape from the previously recorded frame into the new one. rowstate,
 * geometry and snapshot capture state that restorerow, restoregeometry and restore put back.
 */
#include "floorplot/core/plan.h"

#include "floorplot/core/rotation.h"
#include "shared/core/numbers.h"

#include <algorithm>
#include <cmath>

namespace floorplot {

namespace {

// Stands in whenever no observer is set, so every m_observer call can be made without a null
// check.
class SilentObserver final : public PlanObserver
{
public:
    void rowcreated(int) override {}
    void rowremoved(int) override {}
    void rowchanged(int) override {}
    void segmentsraised(int) override {}
    void labelraised(int) override {}
    void rowscleared() override {}
    void markerchanged() override {}
    void ghostchanged() override {}
    void ghostraised() override {}
    void framechanged() override {}
    void rotateghostchanged() override {}
    void rulerchanged() override {}
};

// One shared instance; the constructor and setobserver store its address.
SilentObserver silentobserver;

// labelmove and rulermove compare the buttons argument for equality with these values, so any
// other value is ignored.
constexpr int leftbutton = 1;
constexpr int rightbutton = 2;

// New shapes keep this far inside the frame's top-left corner, and go down a short diagonal
// from there, a label's height at a time; once that is full, down another that starts three
// steps further right.
constexpr double placementmargin = 60;
// Ten places along each diagonal and at most ten diagonals, so placements can give up to 100
// places; each further diagonal starts three steps further right.
constexpr int cascadelength = 10;
constexpr int cascadecount = 10;
constexpr int cascadeshift = 3;
// The marker line ends 120 twips right of the shape; the handle starts 90 twips right of it.
constexpr double markerreach = 120;
constexpr double handleoffset = 90;

// Fallback label size in twips: 100 per character (105 when bold) plus 60, at a fixed height of
// 195. For example, "Desk" measures 460 wide, or 480 when bold.
QSizeF roughmeasure(const QString &caption, bool bold)
{
    return {double(caption.size()) * (bold ? 105 : 100) + 60, 195};
}

} // namespace

// m_elements starts with one placeholder, so the first created row, numbered 1, lands at index 1.
// The drag ghost is always drawn highlighted and bold.
Plan::Plan(LabelMeasure measure)
    : m_measure(measure ? std::move(measure) : LabelMeasure(roughmeasure))
    , m_observer(&silentobserver)
    , m_elements(1)
{
    m_ghost.highlighted = true;
    m_ghost.bold = true;
}

void Plan::setobserver(PlanObserver *observer)
{
    // Passing null puts the silent observer back.
    m_observer = observer ? observer : &silentobserver;
}

double Plan::valuev() const
{
    // Both lengths are read from the leading number of their text; lengthsvalid needs both to be
    // above zero.
    return shared::leadingnumber(m_lengthv);
}

double Plan::valueh() const
{
    return shared::leadingnumber(m_lengthh);
}

bool Plan::lengthsvalid() const
{
    return valuev() > 0 && valueh() > 0;
}

void Plan::setlengthv(const QString &text)
{
    // Setting the same text returns without marking the plan as changed.
    if (text == m_lengthv)
        return;
    m_lengthv = text;
    arealengthchanged(text);
}

void Plan::setlengthh(const QString &text)
{
    if (text == m_lengthh)
        return;
    m_lengthh = text;
    arealengthchanged(text);
}

void Plan::arealengthchanged(const QString &text)
{
    // The plan counts as changed even when the new text has no positive number, but the layout is
    // only redone when it does.
    m_changed = true;
    if (shared::leadingnumber(text) > 0)
        relayout();
}

double Plan::areascale() const
{
    // Frame units per metre of 縦. A frame 3000 high with 縦 = 2.5 gives 1200. When valuev is 0 the
    // result is not finite, which applystyle checks for.
    return double(m_frame.height) / valuev();
}

void Plan::setsurface(QSizeF surface)
{
    // Only stores the size; the frame is refitted at the next relayout.
    m_surface = surface;
}

QPointF Plan::drawncenter(int i) const
{
    return floorplot::drawncenter(row(i), elements(i));
}

void Plan::relayout()
{
    // A surface without a positive width and height leaves the frame and the shapes untouched; a
    // NaN size fails this test as well.
    if (!(m_surface.width() > 0 && m_surface.height() > 0))
        return;
    m_frame = fitareaframe(m_frame, valuev(), valueh(), m_surface);
    m_observer->framechanged();
    const double nw = m_frame.width;
    const double nh = m_frame.height;
    const double ncx = double(m_frame.left) + nw / 2;
    const double ncy = double(m_frame.top) + nh / 2;

    // Shapes are carried only when an earlier frame with a nonzero size has been recorded.
    if (shapecount() >= 1 && m_lastframe && m_lastframe->width != 0 && m_lastframe->height != 0) {
        // Shapes still at their places for new shapes stay there as they are carried.
        std::vector<bool> stillplaced(m_placed.size());
        for (std::size_t place = 0; place < m_placed.size(); ++place)
            stillplaced[place] = placetaken(int(place));
        const FrameRecord old = *m_lastframe;
        // Returns the displacement that keeps a point at the same relative place in the new frame.
        // With an old width of 1000 centred at 500 and a new width of 2000 centred at 1000, a
        // point at x 700 maps to 1000 + 2000·200/1000 = 1400, a shift of 700.
        const auto carried = [&](QPointF p) {
            return QPointF(ncx + nw * (p.x() - old.cx) / old.width - p.x(),
                           ncy + nh * (p.y() - old.cy) / old.height - p.y());
        };
        for (int i = 1; i <= shapecount(); ++i) {
            if (!islive(i))
                continue;
            ShapeElements &e = m_elements[std::size_t(i)];
            const QPointF d = carried(drawncenter(i));
            // The label is carried by its own centre, so its offset from the shape scales with the
            // frame.
            const QPointF ld = carried(e.label.box.centre());
            translateoutline(e, d.x(), d.y());
            translate(e.label.box, ld.x(), ld.y());
            // The marker is moved along with the shape, then rebuilt by placeactivemarker at the
            // end.
            if (i == m_activeshape) {
                translate(m_marker.line, d.x(), d.y());
                translate(m_marker.handle, d.x(), d.y());
            }
        }
        // Shapes that still sat at their places get those places' recorded centres updated, so
        // they stay taken in the new frame.
        for (std::size_t place = 0; place < m_placed.size(); ++place) {
            if (stillplaced[place])
                m_placed[place].centre = drawncenter(m_placed[place].row);
        }
    }
    // The record keeps floats, so later carries start from rounded values.
    m_lastframe = FrameRecord{float(nw), float(nh), float(ncx), float(ncy)};

    // Every live row has moved; the redraw rebuilds the outlines at the new scale when the
    // lengths allow it, and each row is reported once.
    if (shapecount() >= 1 && lengthsvalid()) {
        for (int i = 1; i <= shapecount(); ++i) {
            if (islive(i))
                redrawrow(i);
        }
    }
    // Every live row is reported, even when the lengths are invalid and nothing was rebuilt.
    for (int i = 1; i <= shapecount(); ++i) {
        if (islive(i))
            m_observer->rowchanged(i);
    }
    placeactivemarker();
}

// All redraws every live row; any other request redraws only the active shape. With no rows or
// with invalid lengths, nothing happens, and the marker is not touched either.
void Plan::refresher(Request request)
{
    if (shapecount() < 1 || !lengthsvalid())
        return;
    if (request == Request::All) {
        for (int i = 1; i <= shapecount(); ++i) {
            if (!islive(i))
                continue;
            redrawrow(i);
            m_observer->rowchanged(i);
        }
    } else if (islive(m_activeshape)) {
        redrawrow(m_activeshape);
        m_observer->rowchanged(m_activeshape);
    }
    placeactivemarker();
}

void Plan::redrawshape(int i)
{
    if (!islive(i) || !lengthsvalid())
        return;
    redrawrow(i);
    m_observer->rowchanged(i);
    placeactivemarker();
}

// Rebuilds the outline about its current drawn centre at the current scale, so the shape keeps its
// place while its size follows the offsets. It reports nothing itself; callers send rowchanged.
void Plan::redrawrow(int i)
{
    ShapeElements &e = m_elements[std::size_t(i)];
    const ShapeRow &r = row(i);
    const QPointF centre = drawncenter(i);
    setvisibility(e, r);
    layoutoutline(e, r, r.offsets, centre, areascale());
}

// The marker line runs from the centre to markerreach past the shape's right extent, and the
// handle square starts handleoffset past it, centred vertically. For a centre at (1000, 500) with
// extent x 1300, the line ends at 1420 and the handle's left edge is at 1390. m_activecenter,
// rounded to float, is the pivot rotatemove later uses.
void Plan::placeactivemarker()
{
    if (!islive(m_activeshape)) {
        hidemarker();
        return;
    }
    const QPointF c = drawncenter(m_activeshape);
    const QPointF extent = drawnextent(row(m_activeshape), elements(m_activeshape));
    m_activecenter = QPointF(float(c.x()), float(c.y()));
    m_activeextent = QPointF(float(extent.x()), float(extent.y()));
    m_marker.line =
        Segment{float(c.x()), float(c.y()), float(extent.x() + markerreach), float(c.y())};
    m_marker.handle = Box{float(extent.x() + handleoffset), float(c.y() - handlesize / 2.0),
                          handlesize, handlesize};
    m_marker.visible = true;
    m_marker.handlevisible = true;
    m_observer->markerchanged();
}

// The observer is only told when the marker was actually showing.
void Plan::hidemarker()
{
    if (!m_marker.visible)
        return;
    m_marker.visible = false;
    m_marker.handlevisible = false;
    m_observer->markerchanged();
}

// Remeasures the box's width and height with m_measure but keeps its left and top, so the box
// grows or shrinks on the right and bottom; placenewshape recentres it afterwards.
void Plan::setcaption(Label &label, const QString &caption)
{
    label.caption = caption;
    const QSizeF size = m_measure(caption, label.bold);
    label.box.width = float(size.width());
    label.box.height = float(size.height());
}

// The caption is remeasured because the measure takes boldness into account.
void Plan::setbold(Label &label, bool bold)
{
    label.bold = bold;
    setcaption(label, label.caption);
}

// The range check admits deleted rows. Row 0 is rejected, so sethighlight(m_activeshape, …) with
// no active shape does nothing.
void Plan::sethighlight(int i, bool highlighted)
{
    if (i < 1 || i > shapecount())
        return;
    m_elements[std::size_t(i)].label.highlighted = highlighted;
    m_observer->rowchanged(i);
}

// The table's append returns 0 when it takes no row; otherwise the elements grow in step, so the
// new index equals the row number.
int Plan::createrow(ShapeRow newrow)
{
    const int n = m_table.append(std::move(newrow));
    if (n == 0)
        return 0;
    m_elements.emplace_back();
    m_observer->rowcreated(n);
    return n;
}

// Lays the outline out in a scratch ShapeElements, so the plan's own elements stay untouched. The
// extent is the union of the unbolded name's box and the visible lines and circle, with the
// shape's centre at the origin.
QRectF Plan::placedextent(int n) const
{
    // The outline about a centre at (0, 0) at the current scale, and the label centred on it.
    const ShapeRow &r = row(n);
    ShapeElements e;
    setvisibility(e, r);
    layoutoutline(e, r, r.offsets, QPointF(0, 0), areascale());
    const QSizeF label = m_measure(r.name, false);
    QRectF extent(-label.width() / 2, -label.height() / 2, label.width(), label.height());
    for (std::size_t k = 0; k < 4; ++k) {
        if (!e.linevisible[k])
            continue;
        const Segment &s = e.lines[k];
        extent |= QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)).normalized();
    }
    if (e.circlevisible)
        extent |= QRectF(e.circle.left, e.circle.top, e.circle.width, e.circle.height).normalized();
    return extent;
}

// A label's height serves as the cascade step; with roughmeasure that is 195.
double Plan::placementstep() const
{
    return m_measure(QStringLiteral("N"), false).height();
}

// Place 23 gives along 3 and across 2. With a step of 195 the centre lies 195·(3 + 6) = 1755 right
// and 585 down from the margin point. Subtracting the extent's left and top puts the shape's
// top-left edge, not its centre, at the margin.
QPointF Plan::placementpoint(int n, int place) const
{
    const QRectF extent = placedextent(n);
    const double step = placementstep();
    const int along = place % cascadelength;
    const int across = place / cascadelength;
    return {double(m_frame.left) + placementmargin - extent.left() +
                step * (along + cascadeshift * across),
            double(m_frame.top) + placementmargin - extent.top() + step * along};
}

// roomx and roomy count the steps of free room left in the frame. For roomx 40 and roomy 20, along
// = min(40, 20, 9) + 1 = 10 and across = min(31/3, 9) + 1 = 10, giving 100 places. For roomx 5,
// along is 6 and only one diagonal is used, so the result is 6.
int Plan::placements(int n) const
{
    const QRectF extent = placedextent(n);
    const double step = placementstep();
    const double roomx = (double(m_frame.width) - extent.width() - 2 * placementmargin) / step;
    const double roomy = (double(m_frame.height) - extent.height() - 2 * placementmargin) / step;
    // Negative room, or a NaN from an unset frame or scale, fails this test.
    if (!(roomx >= 0 && roomy >= 0))
        return 1; // the shape is larger than the frame: its one place is the corner
    const int along = int(std::min({roomx, roomy, double(cascadelength - 1)})) + 1;
    const int across =
        int(std::min((roomx - (along - 1)) / cascadeshift, double(cascadecount - 1))) + 1;
    return along < cascadelength ? along : along * across;
}

// A place with no record, or whose row is no longer live, counts as free, and so does one whose
// shape has moved half a step or more along either axis.
bool Plan::placetaken(int place) const
{
    if (std::size_t(place) >= m_placed.size())
        return false;
    const Placed &placed = m_placed[std::size_t(place)];
    if (!islive(placed.row))
        return false;
    // Still where it was placed, within half a step: the user has not moved it away.
    const QPointF offset = drawncenter(placed.row) - placed.centre;
    const double tolerance = placementstep() / 2;
    return std::abs(offset.x()) < tolerance && std::abs(offset.y()) < tolerance;
}

// When every place is taken the first place is reused, so the new shape lands on top of another.
int Plan::freeplace(int n) const
{
    const int count = placements(n);
    for (int place = 0; place < count; ++place) {
        if (!placetaken(place))
            return place;
    }
    return 0;
}

// Gives the new row its colour, outline, label and selection. Its centre is then recorded as the
// occupant of the chosen place, overwriting any earlier record there.
void Plan::placenewshape(int n)
{
    ShapeElements &e = m_elements[std::size_t(n)];
    const ShapeRow &r = row(n);
    e.color = r.color;
    setvisibility(e, r);
    if (lengthsvalid()) {
        const int place = freeplace(n);
        layoutoutline(e, r, r.offsets, placementpoint(n, place), areascale());
        if (m_placed.size() <= std::size_t(place))
            m_placed.resize(std::size_t(place) + 1);
        m_placed[std::size_t(place)] = Placed{n, drawncenter(n)};
    } else {
        // Without a scale the outline waits, gathered at the frame's corner, for the next
        // layout with valid lengths.
        const QPointF corner(double(m_frame.left) + placementmargin,
                             double(m_frame.top) + placementmargin);
        // Scale 0 is passed because areascale has no meaning without valid lengths; the next
        // relayout with valid lengths redraws the row.
        layoutoutline(e, r, r.offsets, corner, 0);
    }
    m_observer->segmentsraised(n);

    setcaption(e.label, r.name);
    e.label.visible = true;
    const QPointF centre = drawncenter(n);
    e.label.box.left = float(centre.x() - double(e.label.box.width) / 2);
    e.label.box.top = float(centre.y() - double(e.label.box.height) / 2);
    m_observer->labelraised(n);

    // The previous shape is unhighlighted first; the new one becomes active and gets the marker.
    sethighlight(m_activeshape, false);
    e.label.highlighted = true;
    m_activeshape = n;
    m_observer->rowchanged(n);
    placeactivemarker();
}

// A full table refuses. Otherwise the ruler is switched off and a default shape, numbered after
// the last row and sized from the area lengths, is placed in the cascade.
bool Plan::newshape()
{
    if (m_table.isfull())
        return false;
    m_changed = true;
    setruler(false);
    const int n = createrow(defaultshape(shapecount() + 1, valuev(), valueh()));
    placenewshape(n);
    return true;
}

// With no active shape this only switches the ruler off and still returns true; a full table
// refuses only when there is something to copy. The copy keeps everything except its name, which
// is numbered after the last row.
bool Plan::duplicateshape()
{
    if (m_activeshape != 0 && m_table.isfull())
        return false;
    setruler(false);
    if (m_activeshape == 0)
        return true;
    m_changed = true;
    ShapeRow copy = row(m_activeshape);
    copy.name = newshapename(shapecount() + 1);
    const int n = createrow(std::move(copy));
    placenewshape(n);
    return true;
}

// The elements slot stays in place and is only hidden, so later rows keep their indices.
void Plan::deleteshape()
{
    setruler(false);
    if (m_activeshape == 0)
        return;
    m_changed = true;
    const int i = m_activeshape;
    m_table.erase(i);
    ShapeElements &e = m_elements[std::size_t(i)];
    e.linevisible.fill(false);
    e.circlevisible = false;
    e.label.visible = false;
    m_activeshape = 0;
    m_observer->rowchanged(i);
    hidemarker();
}

// Starts a drag: a ghost copy of the label appears at the label's place and is raised, while the
// shape becomes active and its label bold.
void Plan::labelpress(int i, QPointF position)
{
    if (i < 1 || i > shapecount())
        return;
    setruler(false);
    m_observer->labelraised(i);
    m_dragstart = position;
    m_dragoffset = QPointF(0, 0);

    Label &label = m_elements[std::size_t(i)].label;
    m_ghost.box.left = label.box.left;
    m_ghost.box.top = label.box.top;
    setcaption(m_ghost, label.caption);
    m_ghost.visible = true;
    m_observer->ghostchanged();
    m_observer->ghostraised();

    sethighlight(m_activeshape, false);
    label.highlighted = true;
    m_activeshape = i;
    setbold(label, true);
    m_observer->rowchanged(i);
    placeactivemarker();
}

void Plan::labelmove(int i, QPointF position, int buttons)
{
    if (i < 1 || i > shapecount())
        return;
    if (buttons != leftbutton && buttons != rightbutton)
        return;
    // The step is the mouse travel since the previous move event (since the press for the
    // first one).
    const QPointF step = position - m_dragstart + m_dragoffset;
    // m_dragoffset holds start minus the previous position, so the step is the travel since then.
    // For a press at (100, 100) and moves to (110, 105) and then (112, 109), the steps are (10, 5)
    // and then (2, 4).
    m_dragoffset = m_dragstart - position;
    if (!step.isNull())
        m_changed = true; // the outline moves now, or the label on release
    translate(m_ghost.box, step.x(), step.y());
    m_observer->ghostchanged();
    // With the right button only the ghost follows; the left button also moves the outline and the
    // marker.
    if (buttons != leftbutton)
        return;
    translateoutline(m_elements[std::size_t(i)], step.x(), step.y());
    translate(m_marker.line, step.x(), step.y());
    translate(m_marker.handle, step.x(), step.y());
    m_observer->rowchanged(i);
    m_observer->markerchanged();
}

void Plan::labelrelease(int i)
{
    if (i < 1 || i > shapecount())
        return;
    Label &label = m_elements[std::size_t(i)].label;
    // −m_dragoffset is the last move position minus the press, so the label jumps by the whole
    // travel, whichever button dragged it.
    translate(label.box, -m_dragoffset.x(), -m_dragoffset.y());
    m_ghost.visible = false;
    m_observer->ghostchanged();
    setbold(label, false);
    m_observer->rowchanged(i);
    placeactivemarker();
}

// Needs a live active shape. The handle hides and the rotation ghost takes its place; any earlier
// work offsets are dropped.
void Plan::rotatepress(QPointF position)
{
    if (!islive(m_activeshape))
        return;
    setruler(false);
    m_rotating = true;
    m_rotatestart = position;
    m_rotateoffset = QPointF(0, 0);
    m_rotatework.reset();
    m_marker.handlevisible = false;
    m_observer->markerchanged();
    m_rotateghost.box.left = m_marker.handle.left;
    m_rotateghost.box.top = m_marker.handle.top;
    m_rotateghost.visible = true;
    m_observer->rotateghostchanged();
}

bool Plan::rotatemove(QPointF position)
{
    // Returns true when no rotation is under way. It returns false only when turnangle finds no
    // angle, and in that case the ghost and the marker line have already moved.
    if (!m_rotating)
        return true;
    // The step is the mouse travel since the previous move event, as for a label's drag.
    const QPointF step = position - m_rotatestart + m_rotateoffset;
    m_rotateoffset = m_rotatestart - position;
    translate(m_rotateghost.box, step.x(), step.y());
    m_observer->rotateghostchanged();
    const QPointF target = m_rotateghost.box.centre();
    m_marker.line = Segment{float(m_activecenter.x()), float(m_activecenter.y()), float(target.x()),
                            float(target.y())};
    m_observer->markerchanged();

    const std::optional<double> theta = turnangle(m_activecenter, target);
    if (!theta)
        return false;
    if (!islive(m_activeshape))
        return true;
    const ShapeRow &r = row(m_activeshape);
    // The turned offsets stay in m_rotatework; the row itself changes only on release. They are
    // computed even while the lengths are invalid, but the outline is then left as it is.
    m_rotatework = turnedoffsets(r, *theta);
    if (m_rotatework && lengthsvalid()) {
        layoutoutline(m_elements[std::size_t(m_activeshape)], r, *m_rotatework, m_activecenter,
                      areascale());
        m_observer->rowchanged(m_activeshape);
    }
    return true;
}

// A release without a press does nothing. Without work offsets, or with the active shape gone, the
// row is left unchanged.
void Plan::rotaterelease()
{
    if (!m_rotating)
        return;
    m_rotating = false;
    if (m_rotatework && islive(m_activeshape)) {
        // Fields 3 to 10: the vertices, and a triangle's sides A and B as they were.
        Offsets &offsets = m_table.row(m_activeshape).offsets;
        std::copy_n(m_rotatework->begin(), 8, offsets.begin());
        m_changed = true;
    }
    m_rotatework.reset();
    m_rotateghost.visible = false;
    m_observer->rotateghostchanged();
    placeactivemarker();
}

// The deleted flag is cleared so the pasted row is live. refresher then redraws it at scale, since
// it is now the active shape.
bool Plan::paste(ShapeRow pasted)
{
    if (m_table.isfull())
        return false;
    m_changed = true;
    pasted.deleted = false;
    const int n = createrow(std::move(pasted));
    placenewshape(n);
    refresher(Request::Active);
    return true;
}

// Turning the ruler off also hides its line and resets the reading to "0". The observer is told
// only when the state actually changes.
void Plan::setruler(bool on)
{
    if (on == m_ruler.on)
        return;
    m_ruler.on = on;
    if (!on) {
        m_ruler.linevisible = false;
        m_ruler.reading = QStringLiteral("0");
    }
    m_observer->rulerchanged();
}

// The line starts at zero length at the press point.
void Plan::rulerpress(QPointF position)
{
    if (!m_ruler.on)
        return;
    const float x = float(position.x());
    const float y = float(position.y());
    m_ruler.line = Segment{x, y, x, y};
    m_ruler.linevisible = true;
    m_ruler.reading = QStringLiteral("0");
    m_observer->rulerchanged();
}

// The length is measured in surface units and handed to rulermetres together with the area lengths
// and the frame size.
void Plan::rulermove(QPointF position, int buttons)
{
    if (!m_ruler.on || buttons != leftbutton)
        return;
    Segment &line = m_ruler.line;
    line.x2 = float(position.x());
    line.y2 = float(position.y());
    const double length = std::hypot(double(line.x2) - line.x1, double(line.y2) - line.y1);
    m_ruler.reading =
        readingtext(rulermetres(length, valuev(), valueh(), m_frame.width, m_frame.height));
    m_observer->rulerchanged();
}

void Plan::rulerrelease()
{
    if (!m_ruler.on)
        return;
    const Segment &line = m_ruler.line;
    // A click without a drag leaves no line visible.
    if (line.x1 == line.x2 && line.y1 == line.y2)
        m_ruler.linevisible = false;
    m_observer->rulerchanged();
}

// Returns false unless a live shape is active and the scale is finite. For any kind but a
// triangle, the value at index 8 survives the new offsets. The outline is laid out about the
// stored marker pivot.
bool Plan::applystyle(ShapeKind kind, const QString &name, double a, double b, double c,
                      qint32 color)
{
    const double scale = areascale();
    if (!islive(m_activeshape) || !lengthsvalid() || !std::isfinite(scale))
        return false;
    ShapeRow &r = m_table.row(m_activeshape);
    const double sidec = r.offsets[8];
    r.offsets = vertexoffsets(kind, a, b, c);
    if (kind != ShapeKind::Triangle)
        r.offsets[8] = sidec;
    r.name = name;
    r.kind = double(kind);
    r.color = color;

    ShapeElements &e = m_elements[std::size_t(m_activeshape)];
    setvisibility(e, r);
    layoutoutline(e, r, r.offsets, m_activecenter, scale, /*bothsets=*/true);
    m_observer->segmentsraised(m_activeshape);
    e.color = color;
    setcaption(e.label, name);
    e.label.visible = true;
    m_observer->labelraised(m_activeshape);
    m_observer->rowchanged(m_activeshape);
    placeactivemarker();
    return true;
}

// The centre is computed in double and only then rounded to float, matching the form relayout
// records.
FrameRecord Plan::currentframe() const
{
    return FrameRecord{m_frame.width, m_frame.height,
                       float(double(m_frame.left) + double(m_frame.width) / 2),
                       float(double(m_frame.top) + double(m_frame.height) / 2)};
}

void Plan::recordframe()
{
    m_lastframe = currentframe();
}

// Moves saved elements from the frame they were saved in to the current frame, using the same
// mapping as relayout. Nothing moves when the frame is unchanged or the saved frame has a zero
// size. A live row is also rebuilt at the current scale when the lengths are valid.
void Plan::carry(ShapeElements &e, const ShapeRow &r, const FrameRecord &from) const
{
    const FrameRecord now = currentframe();
    if (now == from || from.width == 0 || from.height == 0)
        return;
    const auto carried = [&](QPointF p) {
        return QPointF(
            double(now.cx) + double(now.width) * (p.x() - double(from.cx)) / from.width - p.x(),
            double(now.cy) + double(now.height) * (p.y() - double(from.cy)) / from.height - p.y());
    };
    const QPointF d = carried(floorplot::drawncenter(r, e));
    const QPointF ld = carried(e.label.box.centre());
    translateoutline(e, d.x(), d.y());
    translate(e.label.box, ld.x(), ld.y());
    if (lengthsvalid() && floorplot::islive(r)) {
        const QPointF centre = floorplot::drawncenter(r, e);
        layoutoutline(e, r, r.offsets, centre, areascale());
    }
}

// The current frame is stored so that restoring can carry the elements.
RowState Plan::rowstate(int i) const
{
    return RowState{row(i), elements(i), currentframe()};
}

// The elements are carried, bold is cleared, and the label is resized with the current measure. A
// restored row that is no longer live stops being active, and only the active row stays
// highlighted.
void Plan::restorerow(int i, const RowState &state)
{
    if (i < 1 || i > shapecount())
        return;
    m_changed = true;
    m_table.row(i) = state.row;
    ShapeElements e = state.elements;
    carry(e, state.row, state.frame);
    e.label.highlighted = false;
    e.label.bold = false;
    m_elements[std::size_t(i)] = e;
    setcaption(m_elements[std::size_t(i)].label, e.label.caption);
    if (m_activeshape == i && !islive(i))
        m_activeshape = 0;
    m_elements[std::size_t(i)].label.highlighted = m_activeshape == i;
    m_observer->rowchanged(i);
    placeactivemarker();
}

// Removes the last row from both the table and the elements, deselecting it first if it was
// active.
void Plan::removelastrow()
{
    const int n = shapecount();
    if (n < 1)
        return;
    m_changed = true;
    if (m_activeshape == n)
        m_activeshape = 0;
    m_table.removelast();
    m_elements.pop_back();
    m_observer->rowremoved(n);
    placeactivemarker();
}

// Works like restorerow but for a new row; a full table gives 0 and changes nothing.
int Plan::appendrow(const RowState &state)
{
    const int n = createrow(state.row);
    if (n == 0)
        return 0;
    m_changed = true;
    ShapeElements e = state.elements;
    carry(e, state.row, state.frame);
    e.label.highlighted = false;
    e.label.bold = false;
    m_elements[std::size_t(n)] = e;
    setcaption(m_elements[std::size_t(n)].label, e.label.caption);
    m_observer->segmentsraised(n);
    m_observer->labelraised(n);
    m_observer->rowchanged(n);
    return n;
}

PlanGeometry Plan::geometry() const
{
    return PlanGeometry{m_lengthv, m_lengthh, m_frame, m_lastframe, m_elements, m_activeshape};
}

// Elements are copied only for rows present on both sides, slot 0 excluded, and each keeps its
// current highlight.
void Plan::restoregeometry(const PlanGeometry &geometry)
{
    m_changed = true;
    m_lengthv = geometry.lengthv;
    m_lengthh = geometry.lengthh;
    const std::size_t rows = std::min(m_elements.size(), geometry.elements.size());
    for (std::size_t i = 1; i < rows; ++i) {
        const bool highlighted = m_elements[i].label.highlighted;
        m_elements[i] = geometry.elements[i];
        m_elements[i].label.highlighted = highlighted;
        m_elements[i].label.bold = false;
    }
    const Box fitted = fitareaframe(m_frame, valuev(), valueh(), m_surface);
    // The frame is taken back exactly if the surface would fit the saved frame again, or if there
    // is no surface to fit to. Otherwise the saved frame becomes the last record, so relayout
    // refits it and carries every shape from there.
    if (fitted == geometry.frame || !(m_surface.width() > 0 && m_surface.height() > 0)) {
        // Drawn in this very frame: everything back exactly as it stood.
        m_frame = geometry.frame;
        m_lastframe = geometry.lastframe;
        m_observer->framechanged();
        for (int i = 1; i <= shapecount(); ++i)
            m_observer->rowchanged(i);
    } else {
        m_frame = geometry.frame;
        m_lastframe = FrameRecord{geometry.frame.width, geometry.frame.height,
                                  float(double(geometry.frame.left) + geometry.frame.width / 2.0),
                                  float(double(geometry.frame.top) + geometry.frame.height / 2.0)};
        relayout();
    }
    // A saved active shape that is no longer live leaves none selected.
    select(geometry.activeshape);
}

PlanSnapshot Plan::snapshot() const
{
    PlanSnapshot taken{m_table, geometry(), {}};
    for (const Placed &place : m_placed)
        taken.placed.emplace_back(place.row, place.centre);
    return taken;
}

// The observer is told the rows were cleared, then each row is created, raised and labelled again.
// The elements are resized to the row count plus one, so a saved vector of another length is
// padded or trimmed.
void Plan::restore(const PlanSnapshot &snapshot)
{
    m_observer->rowscleared();
    hidemarker();
    m_ghost.visible = false;
    m_observer->ghostchanged();
    m_activeshape = 0;
    m_table = snapshot.table;
    m_elements = snapshot.geometry.elements;
    m_elements.resize(std::size_t(shapecount()) + 1);
    m_placed.clear();
    for (const auto &[row, centre] : snapshot.placed)
        m_placed.push_back({row, centre});
    for (int i = 1; i <= shapecount(); ++i) {
        m_elements[std::size_t(i)].label.highlighted = false;
        m_observer->rowcreated(i);
        m_observer->segmentsraised(i);
        m_observer->labelraised(i);
    }
    restoregeometry(snapshot.geometry);
}

// A row that is not live selects nothing; the old selection is unhighlighted first.
void Plan::select(int i)
{
    sethighlight(m_activeshape, false);
    m_activeshape = islive(i) ? i : 0;
    sethighlight(m_activeshape, true);
    placeactivemarker();
}

// Clears everything, then appends the stored shapes until the table refuses one. Each shape's
// visibility comes from its row, and its label is remeasured from the row's name.
void Plan::load(const PlanContent &content)
{
    m_changed = false;
    m_observer->rowscleared();
    hidemarker();
    m_ghost.visible = false;
    m_observer->ghostchanged();
    m_table.clear();
    m_elements.resize(1);
    m_activeshape = 0;
    m_placed.clear();

    for (const StoredShape &shape : content.shapes) {
        ShapeElements e = shape.elements;
        e.color = shape.row.color;
        setvisibility(e, shape.row);
        e.label.highlighted = false;
        e.label.bold = false;
        e.label.visible = true;
        const int n = m_table.append(shape.row);
        if (n == 0)
            break;
        m_elements.push_back(e);
        setcaption(m_elements.back().label, shape.row.name);
        m_observer->rowcreated(n);
        m_observer->segmentsraised(n);
        m_observer->labelraised(n);
    }

    m_lengthv = content.lengthv;
    m_lengthh = content.lengthh;
    // The stored frame becomes the last record, so relayout carries the shapes from the frame they
    // were saved in into the newly fitted one.
    m_lastframe = content.frame;
    relayout();
    hidemarker();
    // Cleared once more so that loading leaves the plan unchanged.
    m_changed = false;
}

} // namespace floorplot
