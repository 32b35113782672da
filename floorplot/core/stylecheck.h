#pragma once
// The checks the shape dialog runs on OK, and the messages that report their problems.

#include "floorplot/core/shapetable.h"

#include <QString>

namespace floorplot {

enum class StyleProblem { None, Title, Zero, Small, Big, Triangle };

struct StyleInput
{
    ShapeKind kind = ShapeKind::Rectangle;
    QString name;
    double a = 0;
    double b = 0;
    double c = 0;
    double lengthv = 0;
    double lengthh = 0;
};

// Runs the checks in their order; each failing check replaces the problem found before it,
// so the last failing one decides. Sizes must lie strictly between a hundredth and a hundred
// times each area length.
StyleProblem checkstyle(const StyleInput &input);

struct StyleMessage
{
    QString title;
    QString text;
};

StyleMessage stylemessage(StyleProblem problem);

// The message for a failure the checks did not foresee.
StyleMessage unexpectedstylefailure();

// A size as the dialog shows it: ordinary decimal form with up to 15 significant digits and
// a 0 before the point (0.5).
QString sizetext(double value);

} // namespace floorplot
