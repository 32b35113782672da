#include "floorplot/core/stylecheck.h"

#include "shared/core/numbers.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace floorplot {

namespace {

bool toosmall(double size, double v, double h)
{
    // With lengths 10 and 8, any size of 0.1 or less is too small, because it is checked against
    // the larger length / 100.
    return size <= v / 100 || size <= h / 100;
}

bool toobig(double size, double v, double h)
{
    // With lengths 10 and 8, any size of 800 or more is too big, because it is checked against the
    // smaller length × 100.
    return size / 100 >= v || size / 100 >= h;
}

bool anytoosmall(std::initializer_list<double> sizes, double v, double h)
{
    return std::any_of(sizes.begin(), sizes.end(),
                       [v, h](double size) { return toosmall(size, v, h); });
}

bool anytoobig(std::initializer_list<double> sizes, double v, double h)
{
    return std::any_of(sizes.begin(), sizes.end(),
                       [v, h](double size) { return toobig(size, v, h); });
}

// The letter of the first size the problem is about, when the dialog shows its field for the
// kind (B for rectangles and triangles, C for triangles); nothing otherwise.
QString sizename(StyleProblem problem, const StyleInput &in)
{
    const bool triangle = in.kind == ShapeKind::Triangle;
    const bool withb = triangle || in.kind == ShapeKind::Rectangle;
    const std::array<std::pair<QString, double>, 3> sizes = {
        {{QStringLiteral("A"), in.a}, {QStringLiteral("B"), in.b}, {QStringLiteral("C"), in.c}}};
    // Non-triangles check A and B, triangles also C. If the first failing size is a field the kind
    // does not show (B of a line), no letter is given, not a later one.
    for (std::size_t k = 0; k < (triangle ? 3 : 2); ++k) {
        const double size = sizes[k].second;
        const bool fails = problem == StyleProblem::Small ? toosmall(size, in.lengthv, in.lengthh)
                                                          : toobig(size, in.lengthv, in.lengthh);
        const bool shown = k == 0 || (k == 1 && withb) || (k == 2 && triangle);
        if (fails)
            return shown ? sizes[k].first : QString();
    }
    return {};
}

// The second line of the size messages: the size and the range it must lie in.
QString sizerange(StyleProblem problem, const StyleInput &in)
{
    // The same bounds toosmall and toobig use: with lengths 10 and 8, the range is 0.1 to 800.
    const double low = std::max(in.lengthv, in.lengthh) / 100;
    const double high = std::min(in.lengthv, in.lengthh) * 100;
    const QString name = sizename(problem, in);
    return (name.isEmpty() ? QString() : name + QStringLiteral(" は ")) +
           QStringLiteral("%1 ｍより大きく %2 ｍより小さい値にしてください。")
               .arg(sizetext(low), sizetext(high));
}

} // namespace

StyleProblem checkstyle(const StyleInput &in)
{
    StyleProblem problem = StyleProblem::None;
    const auto fails = [&problem](bool condition, StyleProblem found) {
        if (condition)
            problem = found;
    };
    // Later checks overwrite earlier ones: a nameless triangle whose sides cannot close reports
    // Triangle, not Title.
    fails(in.name.isEmpty(), StyleProblem::Title);
    fails(in.name.contains(u',') || in.name.contains(u'\r') || in.name.contains(u'\n'),
          StyleProblem::NameCharacters);
    if (in.kind == ShapeKind::Triangle) {
        fails(anytoosmall({in.a, in.b, in.c}, in.lengthv, in.lengthh), StyleProblem::Small);
        fails(anytoobig({in.a, in.b, in.c}, in.lengthv, in.lengthh), StyleProblem::Big);
        // A c of 0 or below is not checked here; it is caught as Small by the size check above.
        fails(in.a <= 0 || in.b <= 0, StyleProblem::Zero);
        // Strict comparisons, so a flat triangle with c = a + b (3, 4, 7) passes.
        fails(in.c > in.a + in.b || in.a > in.b + in.c || in.b > in.c + in.a,
              StyleProblem::Triangle);
    } else {
        fails(anytoosmall({in.a, in.b}, in.lengthv, in.lengthh), StyleProblem::Small);
        fails(anytoobig({in.a, in.b}, in.lengthv, in.lengthh), StyleProblem::Big);
        fails(in.a <= 0, StyleProblem::Zero);
        // Only rectangles need B; a line's B takes part in the size checks only.
        fails(in.kind == ShapeKind::Rectangle && in.b <= 0, StyleProblem::Zero);
    }
    return problem;
}

StyleMessage stylemessage(StyleProblem problem, const StyleInput &input)
{
    const QString numbers = QStringLiteral("数値読み取りエラー");
    switch (problem) {
    case StyleProblem::None:
        return {};
    case StyleProblem::Title:
        return {QStringLiteral("タイトル読み取りエラー"),
                QStringLiteral(" 名前が入力されていません。\r\n")};
    case StyleProblem::NameCharacters:
        return {QStringLiteral("タイトル読み取りエラー"),
                QStringLiteral(" 名前に「,」や改行は使えません。\r\n")};
    case StyleProblem::Zero:
        return {numbers,
                QStringLiteral(" 数値に大きさがありません。\r\n0以上の値を指定してください。")};
    case StyleProblem::Small:
        return {numbers, QStringLiteral(" 数値が小さすぎます。\r\n") + sizerange(problem, input)};
    case StyleProblem::Big:
        return {numbers, QStringLiteral(" 数値が大きすぎます。\r\n") + sizerange(problem, input)};
    case StyleProblem::Triangle:
        return {numbers, QStringLiteral(" ２辺の合計が他の一辺より小さい値になっています。\r\n"
                                        "数値を再度入力してください。")};
    }
    return {};
}

StyleMessage unexpectedstylefailure()
{
    return {QStringLiteral("形状設定エラー"),
            QStringLiteral("設定が正しくありません。\r\n設定しなおしてください。")};
}

QString sizetext(double value)
{
    // A text beginning with "." gets a leading 0, so ".05" shows as "0.05" and "-.5" as "-0.5".
    QString text = shared::numbertext(value);
    if (text.contains(u'E')) {
        // Ordinary decimal form also for the very small and the very large.
        text = QString::number(value, 'f', 20);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.startsWith(QStringLiteral("-.")))
        return QStringLiteral("-0") + text.mid(1);
    return text;
}

} // namespace floorplot
