#pragma once
// The checks the shape dialog runs on OK, and the messages that report their problems.

#include "floorplot/core/shapetable.h"

#include <QString>

namespace floorplot {

enum class StyleProblem { None, Title, NameCharacters, Zero, Small, Big, Triangle };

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
// so the last failing one decides. The name must not be empty, nor hold a "," or a line
// break, which the plan file and the clipboard cannot keep; sizes must lie strictly between a
// hundredth and a hundred times each area length.
StyleProblem checkstyle(const StyleInput &input);

struct StyleMessage
{
    QString title;
    QString text;
};

// The message of a problem. A size that is too small or too big is named with the range it
// must lie in; by its letter when the dialog shows its field for the kind.
StyleMessage stylemessage(StyleProblem problem, const StyleInput &input);

// The message for a failure the checks did not foresee.
StyleMessage unexpectedstylefailure();

// A size as the dialog shows it: ordinary decimal form with up to 15 significant digits and
// a 0 before the point (0.5).
QString sizetext(double value);

} // namespace floorplot
