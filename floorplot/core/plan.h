#pragma once
// The plan: the two area lengths, the shape table, the drawn elements that carry each shape's
// position, the selection and the plan-wide state, with the operations the windows run on it.
//
// The plan knows nothing of widgets. Whoever draws it implements PlanObserver and is told
// which elements changed; label sizes come from a measure function the window layer gives.

#include "floorplot/core/areaframe.h"
#include "floorplot/core/elements.h"
#include "floorplot/core/ruler.h"
#include "floorplot/core/shapetable.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace floorplot {

class PlanObserver
{
public:
    virtual ~PlanObserver() = default;
    virtual void rowcreated(int row) = 0; // the six elements of the row exist now
    virtual void rowremoved(int row) = 0; // the last row and its elements are gone (undone)
    virtual void rowchanged(int row) = 0; // geometry, visibility, caption or colours changed
    virtual void segmentsraised(int row) = 0;
    virtual void labelraised(int row) = 0;
    virtual void rowscleared() = 0;   // the elements of every row are destroyed
    virtual void markerchanged() = 0; // Activeline and Rotatehandle
    virtual void ghostchanged() = 0;  // the ghost label of a drag
    virtual void ghostraised() = 0;
    virtual void framechanged() = 0;       // Areaframe
    virtual void rotateghostchanged() = 0; // the square that follows a turn
    virtual void rulerchanged() = 0;       // switched, measuring line or reading
};

// The size in twips of a label showing caption, bold or not.
using LabelMeasure = std::function<QSizeF(const QString &caption, bool bold)>;

// The file name of a plan that has never been saved or opened.
inline constexpr char16_t unnamedplan[] = u"newfile";

// The redraw requests "ALL" and "ACTIVE".
enum class Request { All, Active };

// Whilemoverotate: the square that follows the mouse while the rotate handle is dragged.
struct RotateGhost
{
    Box box{0, 0, handlesize, handlesize};
    bool visible = false;
};

// A shape as a plan file holds it: its row and the coordinates of its elements.
struct StoredShape
{
    ShapeRow row;
    ShapeElements elements; // positions only: label left and top, segments, circle box
};

// What a plan file holds.
struct PlanContent
{
    QString lengthv;
    QString lengthh;
    FrameRecord frame;
    std::vector<StoredShape> shapes;
};

// A row as it stood at one moment, with the frame it was drawn in: what an undone or redone
// edit puts back.
struct RowState
{
    ShapeRow row;
    ShapeElements elements;
    FrameRecord frame;
};

// The lengths and where every shape and label stood, with the frame they were drawn in: what
// an undone or redone change of a length puts back.
struct PlanGeometry
{
    QString lengthv;
    QString lengthh;
    Box frame;
    std::optional<FrameRecord> lastframe;
    std::vector<ShapeElements> elements; // by row
    int activeshape = 0;
};

// The whole plan at one moment, deleted rows included: what an undone or redone reading of the
// plan's file again puts back, so that the steps before it find their rows as they were.
struct PlanSnapshot
{
    ShapeTable table;
    PlanGeometry geometry;
    std::vector<std::pair<int, QPointF>> placed; // the places of new shapes: row, centre
};

class Plan
{
public:
    explicit Plan(LabelMeasure measure = {});

    void setobserver(PlanObserver *observer);

    // Area lengths, kept as typed; every use parses them.
    const QString &lengthv() const { return m_lengthv; }
    const QString &lengthh() const { return m_lengthh; }
    double valuev() const;
    double valueh() const;
    bool lengthsvalid() const;
    // The area length change: marks the plan changed and, when the new length is positive,
    // lays the plan out again. Setting the text it already has does nothing.
    void setlengthv(const QString &text);
    void setlengthh(const QString &text);

    // Twips per metre, from the frame's height; only while the lengths are valid.
    double areascale() const;

    // Layout and redraw.
    void setsurface(QSizeF surface);
    QSizeF surface() const { return m_surface; }
    const Box &areaframe() const { return m_frame; }
    const std::optional<FrameRecord> &lastframe() const { return m_lastframe; }
    void relayout();
    void refresher(Request request);
    void redrawshape(int row);
    void placeactivemarker();

    // The table and the elements.
    const ShapeTable &table() const { return m_table; }
    int shapecount() const { return m_table.shapecount(); }
    const ShapeRow &row(int i) const { return m_table.row(i); }
    const ShapeElements &elements(int i) const { return m_elements[std::size_t(i)]; }
    bool islive(int i) const { return m_table.islive(i); }
    QPointF drawncenter(int i) const;

    // Selection.
    int activeshape() const { return m_activeshape; }
    const Marker &marker() const { return m_marker; }
    QPointF activecenter() const { return m_activecenter; }
    QPointF activeextent() const { return m_activeextent; }

    // New, duplicate, delete. New and duplicate return false, and change nothing, when the
    // table holds the most rows it can. Duplicate and delete with nothing selected change
    // nothing.
    bool newshape();
    bool duplicateshape();
    void deleteshape();
    // Where a new, duplicated or pasted row goes: inside the area frame near its top-left
    // corner, at the first of its places whose shape was not moved away since, so that none
    // hides another. The places run down short diagonals a label's height apart; place 0 is
    // at the corner.
    QPointF placementpoint(int row, int place) const;
    // How many places the row has: as many as fit in the frame, at most a hundred, at least
    // one.
    int placements(int row) const;

    // Pressing, dragging and releasing a label; buttons is 1 left, 2 right, 4 middle. A press
    // selects; only a drag that moves something marks the plan changed.
    void labelpress(int row, QPointF position);
    void labelmove(int row, QPointF position, int buttons);
    void labelrelease(int row);
    const Label &ghost() const { return m_ghost; }

    // Turning the selected shape by dragging its rotate handle with the left button: the
    // shape turns with the mouse and the turn is stored in its offsets on release, which
    // marks the plan changed (a press and release without a move changes nothing). A move
    // gives false when no turn can be computed (the square's centre on the shape's centre);
    // the drag goes on and the next move computes afresh.
    void rotatepress(QPointF position);
    bool rotatemove(QPointF position);
    void rotaterelease();
    bool rotating() const { return m_rotating; }
    const RotateGhost &rotateghost() const { return m_rotateghost; }

    // A row from the clipboard as a new shape at the placement point, selected. False, and
    // nothing changes, when the table holds the most rows it can.
    bool paste(ShapeRow row);

    // The ruler: switched on by the user, off by the user and by every edit of shapes. Its
    // pad takes presses (any button), left-button moves and releases.
    const Ruler &ruler() const { return m_ruler; }
    void setruler(bool on);
    void rulerpress(QPointF position);
    void rulermove(QPointF position, int buttons);
    void rulerrelease();

    // The shape dialog's OK: writes the selected row and rebuilds its outline about the
    // selected shape's centre. False when there is no live selected shape or no usable scale.
    bool applystyle(ShapeKind kind, const QString &name, double a, double b, double c,
                    qint32 color);

    // Undoing and redoing. A state is put back exactly where the frame is still the one it
    // was drawn in; in another frame (the window was resized since) it is carried to the same
    // place in the frame, and redrawn at the frame's scale.
    RowState rowstate(int row) const;
    void restorerow(int row, const RowState &state);
    // The last row goes with its elements; the selection goes with it.
    void removelastrow();
    // A row comes back as the last row: a new shape redone. Returns its number, 0 when the
    // table is full.
    int appendrow(const RowState &state);
    PlanGeometry geometry() const;
    void restoregeometry(const PlanGeometry &geometry);
    PlanSnapshot snapshot() const;
    void restore(const PlanSnapshot &snapshot);
    // Selects the row (highlighting its label and showing the marker), or nothing for a row
    // that is not live.
    void select(int row);
    // The frame as it stands now.
    FrameRecord currentframe() const;

    // Plan files.
    void recordframe();
    void load(const PlanContent &content);

    bool changed() const { return m_changed; }
    void setchanged(bool changed) { m_changed = changed; }
    const QString &currentfile() const { return m_currentfile; }
    void setcurrentfile(const QString &path) { m_currentfile = path; }
    bool directopen() const { return m_directopen; }
    void setdirectopen(bool directopen) { m_directopen = directopen; }

private:
    int createrow(ShapeRow row);
    void placenewshape(int n);
    void setcaption(Label &label, const QString &caption);
    void setbold(Label &label, bool bold);
    void sethighlight(int row, bool highlighted);
    void redrawrow(int row);
    double placementstep() const;
    int freeplace(int row) const;
    bool placetaken(int place) const;
    QRectF placedextent(int row) const;
    void arealengthchanged(const QString &text);
    void hidemarker();
    // Carries elements drawn in the frame from to the current frame.
    void carry(ShapeElements &elements, const ShapeRow &row, const FrameRecord &from) const;

    LabelMeasure m_measure;
    PlanObserver *m_observer = nullptr;

    QString m_lengthv = QStringLiteral("2");
    QString m_lengthh = QStringLiteral("2");
    QSizeF m_surface;
    Box m_frame;
    std::optional<FrameRecord> m_lastframe;

    ShapeTable m_table;
    std::vector<ShapeElements> m_elements; // by row; row 0 unused

    int m_activeshape = 0;
    Marker m_marker;
    QPointF m_activecenter;
    QPointF m_activeextent;

    // The row last placed at each place for new shapes, and where it was drawn then.
    struct Placed
    {
        int row = 0;
        QPointF centre;
    };
    std::vector<Placed> m_placed;

    Label m_ghost;
    QPointF m_dragstart;
    QPointF m_dragoffset;

    bool m_rotating = false;
    QPointF m_rotatestart;
    QPointF m_rotateoffset;
    std::optional<Offsets> m_rotatework; // the turned offsets while the drag lasts
    RotateGhost m_rotateghost;

    Ruler m_ruler;

    bool m_changed = false;
    QString m_currentfile = QString::fromUtf16(unnamedplan);
    bool m_directopen = false;
};

} // namespace floorplot
