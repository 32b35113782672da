#include "binroster/ui/frmMain.h"

#include "binroster/core/monthgrid.h"
#include "binroster/ui/frmSettings.h"
#include "shared/core/dates.h"
#include "shared/core/numbers.h"
#include "shared/core/quoted.h"
#include "shared/core/textfile.h"
#include "shared/core/twips.h"
#include "shared/ui/appearance.h"
#include "shared/ui/messages.h"
#include "shared/ui/surface.h"
#include "shared/ui/windowplacement.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace binroster {

namespace {

const QString caption = QStringLiteral("Binroster");
constexpr double bandheight = 1335;   // twips
constexpr double designwidth = 8985;  // twips, outer edges
constexpr double designheight = 5325; // twips, outer edges

const QColor sundaycolour(200, 80, 80);
const QColor saturdaycolour(80, 80, 200);
const QColor gridcolour(150, 150, 150);
const QColor todaycolour(150, 255, 150);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

QLabel *placedlabel(QWidget *parent, const char *name, QRect twipsrect)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twipsrect);
    return label;
}

QPushButton *placedbutton(QWidget *parent, const char *name, const QString &text, QRect twipsrect)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twipsrect);
    return button;
}

void setbackground(QLabel *label, const QColor &background, const QColor &foreground)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// The drawing areas show the desktop's window background colour.
void setwindowbackground(QWidget *area)
{
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, shared::appearance::systemcolour(
                                           shared::appearance::SystemColour::WindowBackground));
    area->setPalette(palette);
}

QFont boldfont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

} // namespace

frmMain::frmMain(const QString &folder, QWidget *parent)
    : QWidget(parent)
    , m_settingsfile(settingspath(folder))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(caption);
    resize(shared::clientsize(designwidth, designheight));
    buildband();
    m_dsp = new shared::Surface(shared::Surface::Unit::Twips, this);
    m_dsp->setObjectName(QStringLiteral("dsp"));
    setwindowbackground(m_dsp);

    applyloadedwindow(loadsettings(m_settingsfile, m_ruletable, QDateTime::currentDateTime()));
    placechildren();

    const QDate today = shared::clock::today();
    setshownmonth(today.year(), today.month());
    drawer();
}

void frmMain::buildband()
{
    using shared::twips::rect;
    m_toolbar = new shared::Surface(shared::Surface::Unit::Twips, this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    setwindowbackground(m_toolbar);

    m_yearlabel = placedlabel(m_toolbar, "yearlabel", rect(180, 0, 1095, 255));
    m_yearlabel->setAlignment(Qt::AlignCenter);

    m_monthlabel = placedlabel(m_toolbar, "monthlabel", rect(180, 300, 675, 675));
    m_monthlabel->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 36));
    m_monthlabel->setAlignment(Qt::AlignCenter);
    setbackground(m_monthlabel, white, black);

    m_monthenglish = placedlabel(m_toolbar, "monthenglish", rect(1080, 660, 1155, 315));
    m_monthenglish->setFont(shared::appearance::face(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    setbackground(m_monthenglish, white, black);

    m_todaylabel = placedlabel(m_toolbar, "todaylabel", rect(5040, 0, 1755, 255));
    m_todaylabel->setAlignment(Qt::AlignCenter);
    setbackground(m_todaylabel, QColor(128, 128, 128), white);
    QLabel *marker = placedlabel(m_toolbar, "Label3", rect(5040, 240, 435, 195));
    setbackground(marker, QColor(128, 128, 128), white);

    auto *before = placedbutton(m_toolbar, "beforecommand", QStringLiteral("<< before"),
                                rect(3780, 300, 1035, 435));
    auto *today =
        placedbutton(m_toolbar, "todaycommand", QStringLiteral("today"), rect(4920, 480, 675, 375));
    auto *next = placedbutton(m_toolbar, "nextcommand", QStringLiteral("next >>"),
                              rect(5700, 300, 1035, 435));
    auto *settings = placedbutton(m_toolbar, "Settingcommand", QStringLiteral("settings"),
                                  rect(7380, 300, 1035, 435));
    connect(before, &QPushButton::clicked, this, &frmMain::previousmonth);
    connect(today, &QPushButton::clicked, this, &frmMain::thismonth);
    connect(next, &QPushButton::clicked, this, &frmMain::nextmonth);
    connect(settings, &QPushButton::clicked, this, &frmMain::opensettings);
}

void frmMain::applyloadedwindow(const LoadResult &loaded)
{
    if (!loaded.window)
        return;
    const WindowSettings &window = *loaded.window;
    if (window.hasplacement() &&
        !shared::applyplacement(this, {window.left, window.top, window.width, window.height}))
        return; // a refused placement takes the state with it
    const double state = std::nearbyint(window.state);
    if (state == 1 || state == 2)
        m_loadedstate = int(state);
}

void frmMain::showasloaded()
{
    if (m_loadedstate == 1)
        showMinimized();
    else if (m_loadedstate == 2)
        showMaximized();
    else
        show();
    reportloadproblem();
}

void frmMain::reportloadproblem()
{
    const QString text = m_settingsfile.problemreport();
    if (!text.isEmpty())
        shared::messages::show(this, caption, text, shared::messages::Icon::Warning);
}

void frmMain::setshownmonth(int year, int month)
{
    m_yeartext = QString::number(year);
    m_monthtext = QString::number(month);
}

void frmMain::previousmonth()
{
    int year = int(shared::leadingnumber(m_yeartext));
    int month = int(shared::leadingnumber(m_monthtext)) - 1;
    if (month == 0) {
        month = 12;
        --year;
    }
    setshownmonth(year, month);
    drawer();
}

void frmMain::nextmonth()
{
    int year = int(shared::leadingnumber(m_yeartext));
    int month = int(shared::leadingnumber(m_monthtext)) + 1;
    if (month == 13) {
        month = 1;
        ++year;
    }
    setshownmonth(year, month);
    drawer();
}

void frmMain::thismonth()
{
    const QDate today = shared::clock::today();
    setshownmonth(today.year(), today.month());
    drawer();
}

void frmMain::opensettings()
{
    frmSettings dialog(m_ruletable, this);
    dialog.exec();
    drawer();
}

void frmMain::drawer()
{
    drawband();
    drawcalendar();
}

void frmMain::drawband()
{
    m_toolbar->clear();
    const double w = m_dsp->widthunits() / 7;
    const double H = bandheight;
    static const QString names[7] = {
        QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
        QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
    const QFont bold = boldfont(this);
    for (int i = 0; i < 7; ++i) {
        const QColor fill = i == 0 ? sundaycolour : i == 6 ? saturdaycolour : white;
        const QColor ink = (i == 0 || i == 6) ? white : black;
        m_toolbar->box({w * i, H - 300}, {w * (i + 1), H - 30}, fill, fill);
        m_toolbar->text({w * i + w / 2, H - 270}, names[i], ink, bold);
    }
    m_yearlabel->setText(m_yeartext);
    m_monthlabel->setText(m_monthtext);
    m_todaylabel->setText(QStringLiteral("本日 ") + shared::datetext(shared::clock::today()));
    m_monthenglish->setText(monthenglish(shared::leadingnumber(m_monthtext)));
    // The longest names are wider than the label's design width in the fonts found here;
    // the label grows to show the whole name.
    m_monthenglish->resize(
        std::max(shared::twips::topixelsrounded(1155), m_monthenglish->sizeHint().width()),
        m_monthenglish->height());
}

void frmMain::drawcalendar()
{
    m_dsp->clear();
    const double w = m_dsp->widthunits() / 7;
    const double h = m_dsp->heightunits() / 6;
    const int year = int(shared::leadingnumber(m_yeartext));
    const int month = int(shared::leadingnumber(m_monthtext));
    const DayCells cells = builddaycells(year, month, m_ruletable);
    const QDate today = shared::clock::today();

    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayCell &cell = cells[std::size_t(r * 7 + c)];
            const bool istoday = cell.day != 0 && QDate(year, month, cell.day) == today;
            m_dsp->box({w * c, h * r}, {w * (c + 1), h * (r + 1)}, gridcolour,
                       istoday ? todaycolour : QColor());
        }
    }

    const QFont bold = boldfont(this);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const DayCell &cell = cells[std::size_t(r * 7 + c)];
            if (cell.day == 0)
                continue;
            const QColor ink = c == 0 ? sundaycolour : c == 6 ? saturdaycolour : black;
            m_dsp->text({w * c, h * r + 30}, u' ' + QString::number(cell.day), ink, bold);
            for (int slot = 0; slot < labelslots; ++slot) {
                const QString &label = cell.labels[std::size_t(slot)];
                if (!label.isEmpty())
                    m_dsp->text({w * c + 120, h * r + 200 * (slot + 1)}, label, black, bold);
            }
        }
    }
}

void frmMain::placechildren()
{
    const int band = shared::twips::topixelsrounded(bandheight);
    m_toolbar->setGeometry(0, 0, width(), band);
    m_dsp->setGeometry(0, band, width(), std::max(0, height() - band));
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placechildren();
    drawer();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The rules live only in this window until they are written: a failed write lets the user
    // try again, end without saving, or keep the window.
    while (!savesettings()) {
        const shared::messages::AfterFailedSave answer = shared::messages::askafterfailedsave(
            this, caption,
            QStringLiteral("設定を保存できませんでした。\nファイル: %1\n理由: %2")
                .arg(m_settingsfile.path(), m_lastsaveerror));
        if (answer == shared::messages::AfterFailedSave::Discard)
            break;
        if (answer == shared::messages::AfterFailedSave::Stay) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool frmMain::savesettings()
{
    const shared::Placement placement = shared::placementof(this);
    const WindowSettings window{placement.left, placement.top, placement.width, placement.height};
    const auto written = m_settingsfile.write(settingstext(m_ruletable, window, isMinimized()),
                                              QDateTime::currentDateTime());
    const auto warn = [this](const QString &text) {
        shared::messages::show(this, caption, text, shared::messages::Icon::Warning);
    };
    if (!written.notice.isEmpty())
        warn(written.notice);
    m_lastsaveerror = written.error;
    if (written.ok && !written.unmappable.isEmpty()) {
        warn(QStringLiteral("次の文字は設定ファイルに保存できないため「?」として保存しました: %1")
                 .arg(shared::quoted(written.unmappable)));
    }
    return written.ok;
}

} // namespace binroster
