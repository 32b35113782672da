/*
 * Turns the rule table into iCalendar text with libical. calendarfile builds a calendar component
 * owned by a unique_ptr. For each rule that exportable accepts, it asks nextdates for the rule's
 * first day on or after `from` and adds one all-day event starting on that day. The event's RRULE
 * comes from recurrencerule, which reads chosenentry, rulekind and ruleweek. The whole tree is
 * turned into text once, and the libical buffer is freed after its bytes are copied.
 */
#include "binroster/core/calendarexport.h"

#include "binroster/core/ruledescription.h"

#include <QCryptographicHash>
#include <libical/ical.h>
#include <memory>

namespace binroster {

namespace {

// Deleter for the calendar's unique_ptr, so the component is released through icalcomponent_free
// on every return path.
struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Indexed by weekday 0 (Sunday) to 6 (Saturday), the same numbering as a weekly choice, so entry 3
// gives "WE".
const char *const icalweekdays[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Starting from a null date makes a DATE value with no time part; only year, month and day are
// set, which makes the events all-day.
icaltimetype icaldate(QDate date)
{
    icaltimetype time = icaltime_null_date();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

// The same rule gives the same identifier in every export, so that a calendar that imports
// the file again recognises its events; a changed rule is a new event.
QByteArray uniqueid(int index, const Rule &rule)
{
    // For rule 7 with choice 3 and text "資源ごみ" the content is "7\n3\n資源ごみ". A change of index,
    // chosen entry or label therefore changes the hash.
    const QByteArray content = QByteArray::number(index) + '\n' +
                               QByteArray::number(chosenentry(index, rule)) + '\n' +
                               rule.text.toUtf8();
    const QByteArray hash =
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(24);
    // The identifier is "rule7-" followed by the first 24 hex digits of the SHA-256, then
    // "@binroster".
    return "rule" + QByteArray::number(index) + '-' + hash + "@binroster";
}

// The returned component belongs to no calendar until the caller adds it.
icalcomponent *event(int index, const Rule &rule, QDate start, const icaltimetype &stamp)
{
    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uniqueid(index, rule).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(icaldate(start)));
    // The end is the day after the start, so an all-day event ends at the start of the next day.
    icalcomponent_add_property(event, icalproperty_new_dtend(icaldate(start.addDays(1))));
    // The recurrence text is built only from ASCII, so Latin-1 loses nothing.
    const QByteArray recurrence = recurrencerule(index, rule).toLatin1();
    icalcomponent_add_property(
        event, icalproperty_new_rrule(icalrecurrencetype_from_string(recurrence.constData())));
    icalcomponent_add_property(event, icalproperty_new_summary(rule.text.toUtf8().constData()));
    icalcomponent_add_property(
        event, icalproperty_new_description(rulemeaning(index, rule).toUtf8().constData()));
    // TRANSPARENT keeps the events from marking the day as busy time.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

} // namespace

bool exportable(int index, const Rule &rule)
{
    // A rule needs both a day it names and a label; either one missing puts nothing on the
    // calendar.
    return chosenentry(index, rule) >= 0 && !rule.text.isEmpty();
}

QString recurrencerule(int index, const Rule &rule)
{
    const int entry = chosenentry(index, rule);
    // This return also keeps −1 from being used as an index into icalweekdays below.
    if (entry < 0)
        return {};
    switch (rulekind(index)) {
    case RuleKind::MonthlyDay:
        return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(entry + 1);
    case RuleKind::Weekly:
        return QStringLiteral("FREQ=WEEKLY;BYDAY=%1").arg(QLatin1String(icalweekdays[entry]));
    case RuleKind::WeekOfMonth:
        // Index 16 gives ruleweek (16−12)/3+1 = 2, so choice 3 gives "FREQ=MONTHLY;BYDAY=2WE".
        return QStringLiteral("FREQ=MONTHLY;BYDAY=%1%2")
            .arg(ruleweek(index))
            .arg(QLatin1String(icalweekdays[entry]));
    }
    return {};
}

QByteArray calendarfile(const RuleTable &table, QDate from, const QDateTime &stamp)
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Household suite//Binroster//JA"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty *name = icalproperty_new_x("ごみ収集日");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);

    // One UTC moment serves as DTSTAMP for every event of the file.
    const icaltimetype utcstamp =
        icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    for (int index = 0; index < rulecount; ++index) {
        const Rule &rule = table[std::size_t(index)];
        if (!exportable(index, rule))
            continue;
        // When nextdates finds no day in the month of `from` or the twelve after it, the rule is
        // left out.
        const std::vector<CollectionDay> first = nextdates(table, index, from, 1);
        if (first.empty())
            continue;
        icalcomponent_add_component(calendar.get(),
                                    event(index, rule, first.front().date, utcstamp));
    }

    // The returned buffer belongs to the caller; it is copied into the QByteArray before it is
    // freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

} // namespace binroster
