#include "floorplot/core/floorarea.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace floorplot {

namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Point>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;
using MultiPoint = bg::model::multi_point<Point>;
using FloorBox = bg::model::box<Point>;

// Corners of the polygon that stands for a circle. Its corners lie a little outside the circle
// and its sides a little inside, so that its area is the circle's: cut by a wall or by another
// shape, it is off by less than a ten-thousandth of the circle's area.
constexpr int circlecorners = 256;
constexpr double pi = 3.14159265358979323846;

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

Polygon polygonof(const Outline &outline)
{
    Polygon polygon;
    if (outline.form == Outline::Form::Circle) {
        const double step = 2 * pi / circlecorners;
        const double reach = outline.radius * std::sqrt(2 * pi / (circlecorners * std::sin(step)));
        for (int k = 0; k < circlecorners; ++k) {
            bg::append(polygon.outer(), Point(outline.centre.x() + reach * std::cos(step * k),
                                              outline.centre.y() + reach * std::sin(step * k)));
        }
    } else {
        // The outline's hull: a rectangle or triangle as drawn, and a sound polygon for the
        // vertices of a damaged file, which may cross themselves.
        MultiPoint points;
        for (QPointF p : outline.points)
            bg::append(points, Point(p.x(), p.y()));
        bg::convex_hull(points, polygon);
    }
    bg::correct(polygon);
    return polygon;
}

QRectF boundsof(const MultiPolygon &shapes)
{
    FloorBox box;
    bg::envelope(shapes, box);
    return QRectF(QPointF(box.min_corner().x(), box.min_corner().y()),
                  QPointF(box.max_corner().x(), box.max_corner().y()));
}

// What an outline covers within the floor.
struct Clipped
{
    MultiPolygon shapes;
    double area = 0;
    QRectF bounds;
};

Clipped clip(const Outline &outline, QSizeF floor)
{
    Clipped clipped;
    const double whole = outlinearea(outline);
    if (!(whole > 0) || !std::isfinite(whole))
        return clipped;
    const Polygon polygon = polygonof(outline);
    const FloorBox room(Point(0, 0), Point(floor.width(), floor.height()));
    try {
        FloorBox around;
        bg::envelope(polygon, around);
        if (bg::covered_by(around, room)) {
            clipped.shapes.push_back(polygon);
            clipped.area = whole; // exact, a circle's too
        } else {
            bg::intersection(polygon, room, clipped.shapes);
            clipped.area = bg::area(clipped.shapes);
        }
    } catch (const std::exception &) {
        // Numbers no geometry can take (far beyond any room): the shape counts for nothing.
        return {};
    }
    if (!(clipped.area > 0) || clipped.shapes.empty())
        return {};
    clipped.bounds = boundsof(clipped.shapes);
    return clipped;
}

MultiPolygon unite(std::vector<MultiPolygon> parts)
{
    // In pairs, round after round, so that each union joins pieces of like size.
    while (parts.size() > 1) {
        std::vector<MultiPolygon> next;
        next.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            MultiPolygon joined;
            bg::union_(parts[i], parts[i + 1], joined);
            next.push_back(std::move(joined));
        }
        if (parts.size() % 2 == 1)
            next.push_back(std::move(parts.back()));
        parts = std::move(next);
    }
    return parts.empty() ? MultiPolygon() : std::move(parts.front());
}

// The area of the union of the parts; where the geometry fails on them, the sum of their
// areas, held to the box around them all.
double unionarea(const std::vector<const Clipped *> &members)
{
    std::vector<MultiPolygon> parts;
    parts.reserve(members.size());
    for (const Clipped *member : members)
        parts.push_back(member->shapes);
    try {
        return bg::area(unite(std::move(parts)));
    } catch (const std::exception &) {
        double sum = 0;
        QRectF bounds;
        for (const Clipped *member : members) {
            sum += member->area;
            bounds |= member->bounds;
        }
        return std::min(sum, bounds.width() * bounds.height());
    }
}

bool overlap(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

bool sameoutline(const Outline &a, const Outline &b)
{
    return a.form == b.form && a.points == b.points && a.centre == b.centre && a.radius == b.radius;
}

// Groups of indices whose boxes overlap, directly or through others.
std::vector<std::vector<std::size_t>> overlappinggroups(const std::vector<QRectF> &boxes)
{
    std::vector<std::size_t> parent(boxes.size());
    std::iota(parent.begin(), parent.end(), std::size_t(0));
    const auto root = [&parent](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
              [&boxes](std::size_t a, std::size_t b) { return boxes[a].left() < boxes[b].left(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QRectF &box = boxes[order[i]];
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].left() < box.right(); ++j) {
            if (overlap(box, boxes[order[j]]))
                parent[root(order[j])] = root(order[i]);
        }
    }
    std::map<std::size_t, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        groups[root(i)].push_back(i);
    std::vector<std::vector<std::size_t>> result;
    result.reserve(groups.size());
    for (auto &group : groups)
        result.push_back(std::move(group.second));
    return result;
}

} // namespace

Outline shapeoutline(const ShapeRow &row, QPointF centre)
{
    Outline outline;
    const auto kind = kindof(row);
    if (!kind || !finite(centre))
        return outline;
    for (double offset : row.offsets) {
        if (!std::isfinite(offset))
            return outline;
    }
    const auto vertex = [&row](int k) { return QPointF(row.x(k), row.y(k)); };
    switch (*kind) {
    case ShapeKind::Line:
        outline.form = Outline::Form::Segment;
        outline.points = {centre + vertex(1), centre + vertex(2)};
        break;
    case ShapeKind::Rectangle:
        outline.form = Outline::Form::Polygon;
        for (int k = 1; k <= 4; ++k)
            outline.points.push_back(centre + vertex(k));
        break;
    case ShapeKind::Triangle: {
        // Drawn about the centroid of its three vertices.
        const QPointF centroid = (vertex(1) + vertex(2) + vertex(3)) / 3;
        outline.form = Outline::Form::Polygon;
        for (int k = 1; k <= 3; ++k)
            outline.points.push_back(centre + vertex(k) - centroid);
        break;
    }
    case ShapeKind::Circle: {
        // The largest circle in the box of vertices 1 and 3.
        const QPointF diagonal = vertex(3) - vertex(1);
        outline.form = Outline::Form::Circle;
        outline.centre = centre + (vertex(1) + vertex(3)) / 2;
        outline.radius = std::min(std::abs(diagonal.x()), std::abs(diagonal.y())) / 2;
        break;
    }
    }
    return outline;
}

double outlinearea(const Outline &outline)
{
    switch (outline.form) {
    case Outline::Form::Polygon: {
        if (outline.points.size() < 3)
            return 0;
        // The hull's area: what the shape covers, also for vertices that cross themselves.
        return std::abs(bg::area(polygonof(outline)));
    }
    case Outline::Form::Circle:
        return pi * outline.radius * outline.radius;
    case Outline::Form::Segment:
    case Outline::Form::None:
        break;
    }
    return 0;
}

double outlinelength(const Outline &outline)
{
    if (outline.form != Outline::Form::Segment || outline.points.size() != 2)
        return 0;
    const QPointF d = outline.points[1] - outline.points[0];
    return std::hypot(d.x(), d.y());
}

Outline planoutline(const Plan &plan, int row)
{
    if (!plan.islive(row) || !plan.lengthsvalid())
        return {};
    const double scale = plan.areascale();
    if (!(scale > 0) || !std::isfinite(scale))
        return {};
    const Box &frame = plan.areaframe();
    const QPointF drawn = plan.drawncenter(row);
    const QPointF centre((drawn.x() - double(frame.left)) / scale,
                         (drawn.y() - double(frame.top)) / scale);
    return shapeoutline(plan.row(row), centre);
}

double furniturearea(const std::vector<Outline> &outlines, QSizeF floor)
{
    std::vector<Clipped> clipped;
    for (const Outline &outline : outlines) {
        Clipped c = clip(outline, floor);
        if (c.area > 0)
            clipped.push_back(std::move(c));
    }
    std::vector<QRectF> boxes;
    for (const Clipped &c : clipped)
        boxes.push_back(c.bounds);
    double total = 0;
    for (const auto &group : overlappinggroups(boxes)) {
        std::vector<const Clipped *> members;
        for (std::size_t i : group)
            members.push_back(&clipped[i]);
        total += members.size() == 1 ? members.front()->area : unionarea(members);
    }
    return total;
}

// The union of a group of overlapping outlines, kept as a tree of partial unions: leaf k
// holds member k's outline, every other node the union of its two children. When one member
// changes, only the unions on its way to the root are made again.
class UnionTree
{
public:
    UnionTree(const std::vector<const Clipped *> &members, const std::vector<unsigned> &versions)
        : m_count(members.size())
        , m_versions(versions)
        , m_nodes(2 * members.size())
    {
        for (std::size_t k = 0; k < m_count; ++k)
            m_nodes[m_count + k] = members[k]->shapes;
        for (std::size_t i = m_count - 1; i >= 1; --i)
            join(i);
    }

    // Takes the members whose versions changed.
    void update(const std::vector<const Clipped *> &members, const std::vector<unsigned> &versions)
    {
        for (std::size_t k = 0; k < m_count; ++k) {
            if (versions[k] == m_versions[k])
                continue;
            m_versions[k] = versions[k];
            std::size_t i = m_count + k;
            m_nodes[i] = members[k]->shapes;
            for (i /= 2; i >= 1; i /= 2)
                join(i);
        }
    }

    double area() const { return bg::area(m_nodes[1]); }

private:
    void join(std::size_t i)
    {
        MultiPolygon joined;
        bg::union_(m_nodes[2 * i], m_nodes[2 * i + 1], joined);
        m_nodes[i] = std::move(joined);
    }

    std::size_t m_count;
    std::vector<unsigned> m_versions;
    std::vector<MultiPolygon> m_nodes; // 1 is the root; the leaves from m_count on
};

struct FloorArea::Cache
{
    struct Row
    {
        Outline outline;
        QSizeF floor;
        unsigned version = 0;
        Clipped clipped;
    };
    std::vector<Row> rows;
    unsigned nextversion = 1;
    // The unions of the groups of overlapping shapes of the last call, by their members.
    std::map<std::vector<int>, UnionTree> groups;
};

FloorArea::FloorArea()
    : m_cache(std::make_unique<Cache>())
{}

FloorArea::~FloorArea() = default;

std::optional<AreaFigures> FloorArea::measure(const Plan &plan)
{
    if (!plan.lengthsvalid())
        return std::nullopt;
    const QSizeF floor(plan.valueh(), plan.valuev());
    AreaFigures figures;
    figures.floor = floor.width() * floor.height();
    if (!std::isfinite(figures.floor))
        return std::nullopt;

    Cache &cache = *m_cache;
    cache.rows.resize(std::size_t(plan.shapecount()) + 1);
    std::vector<int> covering; // rows whose outline covers some of the floor
    std::vector<QRectF> boxes;
    for (int i = 1; i <= plan.shapecount(); ++i) {
        Cache::Row &entry = cache.rows[std::size_t(i)];
        const Outline outline = planoutline(plan, i);
        if (entry.version == 0 || entry.floor != floor || !sameoutline(entry.outline, outline)) {
            entry.outline = outline;
            entry.floor = floor;
            entry.version = cache.nextversion++;
            entry.clipped = clip(outline, floor);
        }
        if (entry.clipped.area > 0) {
            covering.push_back(i);
            boxes.push_back(entry.clipped.bounds);
        }
    }

    std::map<std::vector<int>, UnionTree> groups;
    for (const auto &group : overlappinggroups(boxes)) {
        if (group.size() == 1) {
            figures.furniture += cache.rows[std::size_t(covering[group.front()])].clipped.area;
            continue;
        }
        std::vector<int> rows;
        for (std::size_t index : group)
            rows.push_back(covering[index]);
        std::sort(rows.begin(), rows.end());
        std::vector<const Clipped *> members;
        std::vector<unsigned> versions;
        for (int row : rows) {
            members.push_back(&cache.rows[std::size_t(row)].clipped);
            versions.push_back(cache.rows[std::size_t(row)].version);
        }
        try {
            auto known = cache.groups.find(rows);
            if (known != cache.groups.end()) {
                known->second.update(members, versions);
            } else {
                known = cache.groups.emplace(rows, UnionTree(members, versions)).first;
            }
            figures.furniture += known->second.area();
            groups.emplace(rows, std::move(known->second));
        } catch (const std::exception &) {
            figures.furniture += unionarea(members);
        }
    }
    cache.groups = std::move(groups);
    figures.furniture = std::clamp(figures.furniture, 0.0, figures.floor);
    return figures;
}

} // namespace floorplot
