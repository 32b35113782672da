/*
 * Builds the week toolbar at fixed twip positions on a grey ground: a caption, seven weekday
 * labels placed Monday to Sunday, and a "日程" button. Each label's click comes out as
 * weekswitchclicked with that label's weekday number, and the button's as weekmodeendclicked;
 * setchosen only colours the labels and changes no mode.
 */
#include "hourboard/ui/weektoolbar.h"

#include "shared/core/twips.h"
#include "shared/ui/accessibility.h"
#include "shared/ui/appearance.h"

#include <QMouseEvent>
#include <QPushButton>

namespace hourboard {

namespace {

using shared::appearance::SystemColour;
using shared::appearance::systemcolour;
QRect twipsrect(double left, double top, double width, double height)
{
    return shared::twips::rect(left, top, width, height);
}

void setcolours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // An invalid colour, as the caption is given, leaves the background unfilled, so the toolbar's
    // grey shows through.
    widget->setAutoFillBackground(background.isValid());
}

} // namespace

ClickLabel::ClickLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    // Accessibility tools are told the label acts as a button.
    shared::accessibility::setrole(this, QAccessible::Button);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the label counts: pressing, dragging out and letting go
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

WeekToolbar::WeekToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("weektoolbar"));
    setcolours(this, QColor(128, 128, 128), Qt::white);

    auto *caption = new QLabel(QStringLiteral("曜日別編集"), this);
    caption->setGeometry(twipsrect(120, 120, 1095, 255));
    setcolours(caption, QColor(), Qt::white);

    // Index by weekday number, placed Monday first and Sunday last.
    static const QString names[7] = {
        QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
        QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto *label = new ClickLabel(names[weekday - 1], this);
        label->setObjectName(QStringLiteral("weekswitch%1").arg(weekday));
        // Sunday, weekday 1, gets (1+5)%7 = 6, and Monday, weekday 2, gets 0; at 480 twips a step
        // Monday's label starts at 1320 and Sunday's at 4200.
        const int place = (weekday + 5) % 7; // Monday 0 … Sunday 6
        label->setGeometry(twipsrect(1320 + 480 * place, 60, 330, 300));
        connect(label, &ClickLabel::clicked, this,
                [this, weekday] { Q_EMIT weekswitchclicked(weekday); });
        // Stored at weekday-1, the same index weekswitch() reads.
        m_weekswitch[std::size_t(weekday - 1)] = label;
    }

    m_weekmodeend = new QPushButton(QStringLiteral("日程"), this);
    m_weekmodeend->setObjectName(QStringLiteral("cmdweekmodeend"));
    m_weekmodeend->setGeometry(twipsrect(5880, 0, 855, 375));
    connect(m_weekmodeend, &QPushButton::clicked, this, &WeekToolbar::weekmodeendclicked);
}

void WeekToolbar::setchosen(int weekday)
{
    // A weekday outside 1 to 7 leaves all seven labels white.
    for (int d = 1; d <= 7; ++d) {
        if (d == weekday)
            setcolours(weekswitch(d), systemcolour(SystemColour::Highlight),
                       systemcolour(SystemColour::HighlightText));
        else
            setcolours(weekswitch(d), Qt::white, Qt::black);
    }
}

} // namespace hourboard
