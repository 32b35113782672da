/*
 * A notice bar that shows the latest message in one line, keeps a short history of recent notices,
 * offers optional choice buttons, and can dismiss itself after a while. showchoice records each
 * notice in m_entries, builds the details text from them, elides the first line into the label and
 * rebuilds the choice buttons. The stay timer dismisses only notices that have neither details nor
 * choices. Each change of the bar's visible height emits heightchanged.
 */
#include "shared/ui/noticeline.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace shared {

namespace {

constexpr int detailslines = 5;

QToolButton *linebutton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

NoticeLine::NoticeLine(QWidget *parent)
    : QFrame(parent)
    , m_staytimer(new QTimer(this))
{
    setObjectName(QStringLiteral("noticeline"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("noticetext"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAccessibleName(QStringLiteral("お知らせ"));
    // Ignored horizontally so that a long text cannot widen the bar. elide fits the text to the
    // width the layout gives, and the event filter installed next re-runs it on each resize.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label->installEventFilter(this);
    m_detailsbutton =
        linebutton(this, "noticedetails", QStringLiteral("詳細"), QStringLiteral("お知らせの詳細"));
    m_detailsbutton->setCheckable(true);
    m_closebutton =
        linebutton(this, "noticeclose", QStringLiteral("×"), QStringLiteral("お知らせを閉じる"));
    m_detailsbox = new QPlainTextEdit(this);
    m_detailsbox->setObjectName(QStringLiteral("noticedetailsbox"));
    m_detailsbox->setAccessibleName(QStringLiteral("お知らせの詳細"));
    m_detailsbox->setReadOnly(true);
    // Five lines plus the frame and the document margin on both sides. For example, a line spacing
    // of 16, a frame of 1 and a margin of 4 give 80 + 2 + 8 = 90 pixels.
    m_detailsbox->setFixedHeight(m_detailsbox->fontMetrics().lineSpacing() * detailslines +
                                 2 * m_detailsbox->frameWidth() +
                                 int(2 * m_detailsbox->document()->documentMargin()));
    m_detailsbox->hide();

    m_line = new QHBoxLayout;
    m_line->setContentsMargins(6, 0, 0, 0);
    m_line->addWidget(m_label, 1);
    m_line->addWidget(m_detailsbutton);
    m_line->addWidget(m_closebutton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(m_line);
    layout->addWidget(m_detailsbox);

    m_staytimer->setSingleShot(true);
    m_staytimer->setInterval(defaultstaytime);
    connect(m_staytimer, &QTimer::timeout, this, &NoticeLine::dismiss);
    connect(m_detailsbutton, &QToolButton::toggled, this, &NoticeLine::showdetails);
    connect(m_closebutton, &QToolButton::clicked, this, &NoticeLine::dismiss);
    hide();
}

void NoticeLine::shownotice(const QString &text, const QString &details)
{
    showchoice(text, details, {});
}

void NoticeLine::showchoice(const QString &text, const QString &details,
                            const QList<Choice> &choices)
{
    // History builds up only while the bar stays shown; the first notice after a dismissal starts
    // a new history.
    if (isHidden())
        m_entries.clear();
    // Newest first; beyond keptnotices entries, the oldest is dropped.
    m_entries.prepend({QTime::currentTime(), text, details});
    if (m_entries.size() > keptnotices)
        m_entries.removeLast();
    m_text = text;
    m_details = combineddetails();
    elide();
    m_label->setToolTip(m_details.isEmpty() ? text : m_details);
    m_detailsbox->setPlainText(m_details);
    m_detailsbutton->setVisible(!m_details.isEmpty());
    m_detailsbutton->setChecked(false);
    m_detailsbox->hide();
    setchoices(choices);
    // What a merge kept from where, and a question, stay until the user has seen them.
    if (m_details.isEmpty() && choices.isEmpty())
        m_staytimer->start();
    else
        m_staytimer->stop();
    show();
    Q_EMIT heightchanged();
}

QString NoticeLine::combineddetails() const
{
    const bool anydetails = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &entry) {
        return !entry.details.isEmpty();
    });
    // A lone notice without details has no details text, but two or more notices give a history.
    // For example, "B" at 10:05 after "A" at 10:01 with details "x\ny" gives the lines "10:05 B",
    // "10:01 A", "    x", "    y". Empty detail lines are skipped.
    if (!anydetails && m_entries.size() < 2)
        return {};
    QStringList lines;
    for (const Entry &entry : m_entries) {
        lines.append(entry.time.toString(u"HH:mm") + u' ' + entry.text);
        for (const QString &line : entry.details.split(u'\n', Qt::SkipEmptyParts))
            lines.append(QStringLiteral("    ") + line);
    }
    return lines.join(u'\n');
}

void NoticeLine::setchoices(const QList<Choice> &choices)
{
    // deleteLater rather than delete, because this also runs from the clicked handler of one of
    // these very buttons.
    for (QToolButton *button : std::as_const(m_choicebuttons))
        button->deleteLater();
    m_choicebuttons.clear();
    for (const Choice &choice : choices) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("noticechoice%1").arg(m_choicebuttons.size()));
        button->setText(choice.text);
        button->setAccessibleName(choice.text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Before "詳細" and "×".
        m_line->insertWidget(1 + int(m_choicebuttons.size()), button);
        m_choicebuttons.append(button);
        // Copied so that the lambda does not refer to the caller's list.
        const std::function<void()> run = choice.run;
        connect(button, &QToolButton::clicked, this, [this, run] {
            // The answer is given once: the buttons go before the choice runs (it may show
            // the next notice).
            setchoices({});
            if (run)
                run();
        });
    }
}

QStringList NoticeLine::choices() const
{
    QStringList texts;
    // Lists the buttons still recorded. After setchoices({}) the list is empty at once, even
    // though the buttons are deleted later.
    for (const QToolButton *button : m_choicebuttons)
        texts.append(button->text());
    return texts;
}

void NoticeLine::dismiss()
{
    m_staytimer->stop();
    // Choices are cleared even when the bar is already hidden. heightchanged is emitted only when
    // the bar actually hides.
    setchoices({});
    if (isHidden())
        return;
    hide();
    Q_EMIT heightchanged();
}

bool NoticeLine::detailsshown() const
{
    return !m_detailsbox->isHidden();
}

void NoticeLine::showdetails(bool shown)
{
    // Asking for the state already shown does nothing. Otherwise the button's checked state
    // follows the box, whether the call came from the button or from code.
    if (shown == detailsshown())
        return;
    m_detailsbutton->setChecked(shown);
    m_detailsbox->setVisible(shown);
    Q_EMIT heightchanged();
}

void NoticeLine::setstaytime(int milliseconds)
{
    // Used by each later start of the timer; until this is called, the interval is
    // defaultstaytime.
    m_staytimer->setInterval(milliseconds);
}

bool NoticeLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Resize)
        elide();
    return QFrame::eventFilter(watched, event);
}

void NoticeLine::elide()
{
    // One line: a long text ends in "…", and shows whole in the tooltip and the details.
    const QString firstline = m_text.section(u'\n', 0, 0);
    m_label->setText(m_label->fontMetrics().elidedText(firstline, Qt::ElideRight,
                                                       std::max(0, m_label->width())));
    m_label->setAccessibleDescription(m_text);
}

} // namespace shared
