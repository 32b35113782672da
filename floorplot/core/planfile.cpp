/*
 * Turns a plan into the text of its file and back, and fits save names and dialog filters to the
 * file dialogs. Writing puts the header first, then a shapedata and a positiondata line for each
 * row not deleted. Reading walks the text with one FieldStream cursor: it takes the header's six
 * fields, then searches from marker to marker, so a shape that fails is counted, left out and
 * searched past from just after its marker. Frame and positions go out at single precision; kind,
 * colour and offsets go out at the default precision.
 */
#include "floorplot/core/planfile.h"

#include "shared/core/numbers.h"

#include <QStringList>
#include <algorithm>

namespace floorplot {

namespace {

using shared::Precision;

// Frame and position values are floats, so they are written at single precision, as they are held.
QString single(float value)
{
    return shared::numbertext(double(value), Precision::Single);
}

QString shapedataline(const ShapeRow &row)
{
    // Every field, the last offset included, ends with a comma, because FieldStream::text finds a
    // field only by the comma after it.
    QString line = QStringLiteral("shapedata,") + row.name + u',';
    line += shared::numbertext(row.kind) + u',';
    line += shared::numbertext(row.color) + u',';
    for (double offset : row.offsets)
        line += shared::numbertext(offset) + u',';
    return line;
}

QString positiondataline(const ShapeElements &e)
{
    QString line = QStringLiteral("positiondata,");
    // The order here must match readpositions: label left and top, each segment's x1, y1, x2 and
    // y2, then the circle box, 22 values in all.
    const auto add = [&line](float value) { line += single(value) + u','; };
    add(e.label.box.left);
    add(e.label.box.top);
    for (const Segment &s : e.lines) {
        add(s.x1);
        add(s.y1);
        add(s.x2);
        add(s.y2);
    }
    add(e.circle.left);
    add(e.circle.top);
    add(e.circle.width);
    add(e.circle.height);
    return line;
}

bool isblankorlineend(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isblank(QStringView text)
{
    // An empty view counts as blank, so two markers with nothing between them are accepted.
    return std::all_of(text.begin(), text.end(), isblankorlineend);
}

// The text read as a stream of fields, each ended by a comma.
class FieldStream
{
public:
    explicit FieldStream(QStringView text)
        : m_text(text)
    {}

    qsizetype position() const { return m_position; }
    void setposition(qsizetype position) { m_position = position; }
    QStringView rest() const { return m_text.sliced(m_position); }

    // Text after the last comma is never a field: it gives nothing and the cursor stays. Otherwise
    // the cursor moves past the comma, even for an empty field.
    std::optional<QStringView> text()
    {
        const qsizetype comma = m_text.indexOf(u',', m_position);
        if (comma < 0)
            return std::nullopt;
        const QStringView field = m_text.sliced(m_position, comma - m_position);
        m_position = comma + 1;
        return field;
    }

    // A field that holds a number and nothing else.
    std::optional<double> number()
    {
        // The field is used up even when it holds no number, so a failed read leaves the cursor
        // past it; parseplanfile recovers with setposition.
        const auto field = text();
        if (!field)
            return std::nullopt;
        return shared::wholenumber(*field);
    }

    // Moves past the next marker and gives the text passed over before it; nothing, and no
    // move, when there is no further marker.
    std::optional<QStringView> skippast(QStringView marker)
    {
        const qsizetype at = m_text.indexOf(marker, m_position);
        if (at < 0)
            return std::nullopt;
        const QStringView passed = m_text.sliced(m_position, at - m_position);
        m_position = at + marker.size();
        return passed;
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

// Both markers include their comma, so after skippast the cursor stands on the first field.
const QString shapemarker = QStringLiteral("shapedata,");
const QString positionmarker = QStringLiteral("positiondata,");

bool readrow(FieldStream &stream, ShapeRow &row)
{
    // Any missing or non-numeric field fails the whole row, with the row left partly written.
    const auto name = stream.text();
    if (!name)
        return false;
    row.name = name->toString();
    const auto kind = stream.number();
    const auto color = stream.number();
    if (!kind || !color)
        return false;
    row.kind = *kind;
    row.color = colourfromnumber(*color);
    for (double &offset : row.offsets) {
        const auto value = stream.number();
        if (!value)
            return false;
        offset = *value;
    }
    return true;
}

bool readpositions(FieldStream &stream, ShapeElements &e)
{
    // Segment k takes values[2 + 4k] to values[5 + 4k]: segment 1 takes values 6 to 9 and segment
    // 3 takes values 14 to 17, so the circle starts at 18.
    std::array<float, 22> values{};
    for (float &value : values) {
        const auto number = stream.number();
        if (!number)
            return false;
        value = float(*number);
    }
    e.label.box.left = values[0];
    e.label.box.top = values[1];
    for (std::size_t k = 0; k < 4; ++k)
        e.lines[k] =
            Segment{values[2 + 4 * k], values[3 + 4 * k], values[4 + 4 * k], values[5 + 4 * k]};
    e.circle = Box{values[18], values[19], values[20], values[21]};
    return true;
}

// One shape: the row after its "shapedata," and, on the next line, its positions.
bool readshape(FieldStream &stream, StoredShape &shape)
{
    if (!readrow(stream, shape.row))
        return false;
    // Only blanks and line ends may stand before the positiondata marker, so a marker found past
    // another shapedata fails this shape instead of taking that shape's positions.
    const auto passed = stream.skippast(positionmarker);
    return passed && isblank(*passed) && readpositions(stream, shape.elements);
}

} // namespace

QString planfiletext(const Plan &plan)
{
    QStringList lines;
    // A plan whose frame was never recorded writes the default FrameRecord's values.
    const FrameRecord frame = plan.lastframe().value_or(FrameRecord{});
    lines.append(plan.lengthv() + u',' + plan.lengthh() + u',' + single(frame.width) + u',' +
                 single(frame.height) + u',' + single(frame.cx) + u',' + single(frame.cy) + u',');
    // Deleted rows are skipped, so a plan read back has its shapes numbered from 1 without gaps.
    for (int i = 1; i <= plan.shapecount(); ++i) {
        if (plan.row(i).deleted)
            continue;
        lines.append(shapedataline(plan.row(i)));
        lines.append(positiondataline(plan.elements(i)));
    }
    // The join leaves the last line without an end; the two CR LF that follow end it and add the
    // empty line that ends the file.
    QString text = lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n\r\n");
    return text;
}

std::optional<ParsedPlan> parseplanfile(QStringView text)
{
    FieldStream stream(text);
    ParsedPlan parsed;
    PlanContent &content = parsed.content;
    // The two lengths are kept as raw text and are not checked here; only the four frame values
    // must be numbers.
    const auto lengthv = stream.text();
    const auto lengthh = stream.text();
    if (!lengthv || !lengthh)
        return std::nullopt;
    content.lengthv = lengthv->toString();
    content.lengthh = lengthh->toString();
    std::array<float, 4> frame{};
    for (float &value : frame) {
        const auto number = stream.number();
        if (!number)
            return std::nullopt; // no plan's header
        value = float(*number);
    }
    content.frame = FrameRecord{frame[0], frame[1], frame[2], frame[3]};

    // Example: after "shapedata,a,x," fails at its kind, the text up to the next marker is that
    // shape's rest and is not counted a second time.
    bool afterbroken = false; // the text up to the next shape is the rest of a broken one
    for (;;) {
        const auto passed = stream.skippast(shapemarker);
        // With no further marker, the text after the last shape is what is checked for stray
        // content.
        const QStringView between = passed ? *passed : stream.rest();
        if (!afterbroken && !isblank(between))
            ++parsed.unreadable; // text between shapes, or after the last, that is none
        if (!passed)
            break;
        const qsizetype start = stream.position();
        StoredShape shape;
        afterbroken = !readshape(stream, shape);
        if (!afterbroken) {
            content.shapes.push_back(std::move(shape));
            continue;
        }
        // A shape that cannot be read is left out; the next one is looked for right after
        // its marker, so that a shape that breaks off loses none that follow.
        ++parsed.unreadable;
        // The search goes back to just after the broken shape's marker, so the next skippast
        // passes over its rest, and a following shape that readshape's skippast may have passed is
        // found again.
        stream.setposition(start);
    }
    return parsed;
}

QString savename(const QString &path, QStringView filter)
{
    // Only a dot after the last slash or backslash counts as an extension, so a dot in a folder
    // name does not; with no separator the whole path is searched.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (path.indexOf(u'.', separator + 1) >= 0)
        return path;
    // The filter's first pattern, in its parentheses: "*.txt" gives ".txt".
    const qsizetype open = filter.lastIndexOf(u'(');
    const QStringView patterns = open < 0 ? QStringView() : filter.sliced(open + 1);
    const QStringView pattern = patterns.left(patterns.indexOf(u')')).trimmed();
    const QStringView first = pattern.left(pattern.indexOf(u' '));
    // Example: "AllFiles (*)" gives "*", which is too short, while "Text(*.txt)" gives "*.txt".
    // Patterns such as "*.*" or one holding '?' are refused because they name no single extension.
    const bool extension = first.size() > 2 && first.startsWith(u"*.") &&
                           first.indexOf(u'*', 1) < 0 && !first.contains(u'?');
    if (extension)
        return path + first.sliced(1).toString();
    return path + QStringLiteral(".shp");
}

QString dialogfilter(QStringView filter)
{
    // Parts are taken in name and pattern pairs; an odd last part, such as the empty one after
    // openfilter's trailing bar, is ignored.
    const QStringList parts = filter.toString().split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        if (name.isEmpty() && pattern.isEmpty())
            continue;
        if (pattern == u"*.*")
            pattern = QStringLiteral("*");
        // The name is compared with the pattern as written, not with the rewritten "*":
        // "Text(*.txt) " with "*.txt" stays "Text(*.txt)", while "AllFiles" with "*.*" becomes
        // "AllFiles (*)".
        if (name.endsWith(u'(' + parts[i + 1].trimmed() + u')'))
            filters.append(name);
        else
            filters.append(name + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace floorplot
