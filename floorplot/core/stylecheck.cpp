#include "floorplot/core/stylecheck.h"

#include "shared/core/numbers.h"

#include <initializer_list>

namespace floorplot {

namespace {

bool anytoosmall(std::initializer_list<double> sizes, double v, double h)
{
    for (double size : sizes) {
        if (size <= v / 100 || size <= h / 100)
            return true;
    }
    return false;
}

bool anytoobig(std::initializer_list<double> sizes, double v, double h)
{
    for (double size : sizes) {
        if (size / 100 >= v || size / 100 >= h)
            return true;
    }
    return false;
}

} // namespace

StyleProblem checkstyle(const StyleInput &in)
{
    StyleProblem problem = StyleProblem::None;
    const auto fails = [&problem](bool condition, StyleProblem found) {
        if (condition)
            problem = found;
    };
    fails(in.name.isEmpty(), StyleProblem::Title);
    if (in.kind == ShapeKind::Triangle) {
        fails(anytoosmall({in.a, in.b, in.c}, in.lengthv, in.lengthh), StyleProblem::Small);
        fails(anytoobig({in.a, in.b, in.c}, in.lengthv, in.lengthh), StyleProblem::Big);
        fails(in.a <= 0 || in.b <= 0, StyleProblem::Zero);
        fails(in.c > in.a + in.b || in.a > in.b + in.c || in.b > in.c + in.a,
              StyleProblem::Triangle);
    } else {
        fails(anytoosmall({in.a, in.b}, in.lengthv, in.lengthh), StyleProblem::Small);
        fails(anytoobig({in.a, in.b}, in.lengthv, in.lengthh), StyleProblem::Big);
        fails(in.a <= 0, StyleProblem::Zero);
        fails(in.kind == ShapeKind::Rectangle && in.b <= 0, StyleProblem::Zero);
    }
    return problem;
}

StyleMessage stylemessage(StyleProblem problem)
{
    const QString numbers = QStringLiteral("数値読み取りエラー");
    switch (problem) {
    case StyleProblem::None:
        return {};
    case StyleProblem::Title:
        return {QStringLiteral("タイトル読み取りエラー"),
                QStringLiteral(" 名前が入力されていません。\r\n")};
    case StyleProblem::Zero:
        return {numbers,
                QStringLiteral(" 数値に大きさがありません。\r\n0以上の値を指定してください。")};
    case StyleProblem::Small:
        return {numbers, QStringLiteral(" 数値が小さすぎます。\r\n\"")};
    case StyleProblem::Big:
        return {numbers, QStringLiteral(" 数値が大きすぎます。\r\n")};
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
