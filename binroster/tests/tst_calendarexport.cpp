/*
 * Checks the calendar export against libical and against the month view. Each exported file is
 * parsed with libical, which is held in a unique_ptr with a freeing deleter. Every event's
 * recurrence rule is expanded with libical's iterator, and the days it gives are compared, month
 * by month, with the days builddaycells marks with the same label. Further tests check the raw
 * bytes of the file for line ends, folding, escaping and the all-day dates. They also check that
 * event identifiers stay stable across exports and that rules with no choice or no label produce
 * no event. A fixed UTC stamp keeps every export comparable.
 */
#include "binroster/core/calendarexport.h"
#include "binroster/core/monthgrid.h"
#include "shared/testsupport/testsupport.h"

#include <QMap>
#include <QStringDecoder>
#include <libical/ical.h>
#include <memory>

using namespace binroster;

namespace {

struct ComponentFree
{
    // icalcomponent_free releases the whole parsed tree, including the event pointers that
    // events() hands out.
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

Component parsed(const QByteArray &bytes)
{
    // QByteArray data is null-terminated, as the string parser needs. The result may be null,
    // which tests check before they use it.
    return Component(icalparser_parse_string(bytes.constData()));
}

QList<icalcomponent *> events(icalcomponent *calendar)
{
    // libical walks children with an iterator stored in the parent, so this collects all VEVENTs
    // in one pass instead of nesting walks.
    QList<icalcomponent *> found;
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        found << event;
    return found;
}

QDate dateof(icaltimetype time)
{
    // Only the date is kept, because the exported events are all-day.
    return QDate(time.year, time.month, time.day);
}

// The days on which the event recurs up to and including last, as libical expands it.
QList<QDate> recurrences(icalcomponent *event, QDate last)
{
    // An event without an RRULE occurs only on its start date.
    const icaltimetype start = icalcomponent_get_dtstart(event);
    icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rule)
        return {dateof(start)};
    icalrecur_iterator *iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    QList<QDate> days;
    for (icaltimetype time = icalrecur_iterator_next(iterator); !icaltime_is_null_time(time);
         time = icalrecur_iterator_next(iterator)) {
        // The iterator can run on without end for rules with no COUNT or UNTIL, so the loop stops
        // at the first date past last; a null time also ends it.
        if (dateof(time) > last)
            break;
        days << dateof(time);
    }
    icalrecur_iterator_free(iterator);
    return days;
}

// The days the month view marks with the label, month by month.
QList<QDate> markeddays(const RuleTable &table, const QString &label, QDate first, int months)
{
    QList<QDate> days;
    // Each month is built separately, and cell.day gives the day within that month.
    for (QDate month = first; month < first.addMonths(months); month = month.addMonths(1)) {
        for (const DayCell &cell : builddaycells(month.year(), month.month(), table)) {
            if (std::find(cell.labels.begin(), cell.labels.end(), label) != cell.labels.end())
                days << QDate(month.year(), month.month(), cell.day);
        }
    }
    return days;
}

// A fixed UTC stamp lets filetext compare DTSTAMP exactly and lets identifiers vary only the
// stamp.
const QDateTime stamp(QDate(2026, 12, 13), QTime(9, 30), Qt::UTC);

} // namespace

class CalendarExportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // libical expands every event, for 24 months, to exactly the days the month view marks
    // with the rule's label.
    void recurrencesequalthecalendar()
    {
        // The rules cover all three kinds: indices 0–4 are days of the month (choice 9 is the
        // 10th), 5–11 weekdays (choice 1 is Monday) and 12–23 weekday-in-week rules.
        RuleTable table;
        table[0] = {9, QStringLiteral("10日")};
        table[1] = {28, QStringLiteral("29日")}; // February only in a leap year
        table[2] = {29, QStringLiteral("30日")};
        table[3] = {30, QStringLiteral("31日")}; // months without a 31st are skipped
        table[4] = {4, QString()};               // no label: shows nothing, not exported
        table[5] = {1, QStringLiteral("毎週月曜")};
        table[8] = {3, QStringLiteral("毎週水曜")};
        table[9] = {-1, QStringLiteral("曜日なし")}; // nothing chosen: not exported
        table[12] = {1, QStringLiteral("第1月曜")};
        table[13] = {6, QStringLiteral("第1土曜")};
        table[16] = {3, QStringLiteral("第2水曜")};
        table[20] = {0, QStringLiteral("第3日曜")};
        table[21] = {6, QStringLiteral("第4土曜")};
        table[23] = {2, QStringLiteral("第4火曜")};

        const QDate first(2027, 1, 1);
        const QDate last(2028, 12, 31); // 24 months, February 2028 a leap month
        const Component calendar = parsed(calendarfile(table, first, stamp));
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);

        QStringList exported;
        for (icalcomponent *event : events(calendar.get())) {
            const QString label = QString::fromUtf8(icalcomponent_get_summary(event));
            exported << label;
            QVERIFY2(icalcomponent_get_dtstart(event).is_date, qPrintable(label));
            QCOMPARE(recurrences(event, last), markeddays(table, label, first, 24));
        }
        // The events appear in rule-index order, and the unlabelled rule 4 and the unchosen rule 9
        // are missing.
        QCOMPARE(exported,
                 (QStringList{"10日", "29日", "30日", "31日", "毎週月曜", "毎週水曜", "第1月曜",
                              "第1土曜", "第2水曜", "第3日曜", "第4土曜", "第4火曜"}));
    }

    // The file as bytes: CR LF line ends, lines folded at 75 octets, UTF-8, text escaped, and
    // every event with its identifier, time stamp and all-day dates.
    void filetext()
    {
        RuleTable table;
        // The label holds a comma, semicolon, backslash and newline to test escaping, and it is
        // long enough to force folding.
        const QString label = QStringLiteral("缶,びん;ペット\\ボトル\n二行目 とても長いラベルが"
                                             "続いて一行には収まらない場合の折り返しの確認");
        // Rule 16 is a second-Wednesday rule. From 13 Dec 2026, December's second Wednesday (the
        // 9th) has passed, so the start is 13 Jan 2027 and the exclusive all-day end is the 14th.
        table[16] = {3, label};
        const QByteArray bytes = calendarfile(table, QDate(2026, 12, 13), stamp);

        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(!bytes.contains("\r\r"));
        // Dropping the final LF avoids an empty last piece, so every piece must end in CR, and its
        // length without the CR must be at most 75 octets.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        bool folded = false;
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            QVERIFY2(line.size() - 1 <= 75, line.constData());
            folded = folded || line.startsWith(' ');
        }
        QVERIFY(folded);

        QByteArray unfolded = bytes;
        // Unfolding removes each CRLF followed by a space, so escaped text split across lines can
        // be matched in one piece.
        unfolded.replace("\r\n ", "");
        QVERIFY(unfolded.contains("SUMMARY:缶\\,びん\\;ペット\\\\ボトル\\n二行目 "));
        QVERIFY(unfolded.contains("RRULE:FREQ=MONTHLY;BYDAY=2WE\r\n"));
        QVERIFY(unfolded.contains("DTSTART;VALUE=DATE:20270113\r\n"));
        QVERIFY(unfolded.contains("DTEND;VALUE=DATE:20270114\r\n"));
        QVERIFY(unfolded.contains("VERSION:2.0\r\n"));
        QVERIFY(unfolded.contains("PRODID:"));

        const Component calendar = parsed(bytes);
        const QList<icalcomponent *> found = events(calendar.get());
        QCOMPARE(found.size(), 1);
        icalcomponent *event = found.first();
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), label);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)),
                 QStringLiteral("第 2 水曜日 (毎月 8〜14 日の水曜日)"));
        const icaltimetype dtstamp = icalcomponent_get_dtstamp(event);
        QVERIFY(icaltime_is_utc(dtstamp));
        QCOMPARE(QDateTime(dateof(dtstamp), QTime(dtstamp.hour, dtstamp.minute, dtstamp.second),
                           Qt::UTC),
                 stamp);
        QVERIFY(QByteArray(icalcomponent_get_uid(event)).size() > 0);
    }

    // An identifier stays the same across exports of the same rule and changes with the rule.
    void identifiers()
    {
        // Exports the table with the given stamp and returns the UID of each event in event order.
        const auto uids = [](const RuleTable &table, const QDateTime &when) {
            const Component calendar = parsed(calendarfile(table, QDate(2026, 12, 1), when));
            QStringList found;
            for (icalcomponent *event : events(calendar.get()))
                found << QString::fromLatin1(icalcomponent_get_uid(event));
            return found;
        };
        RuleTable table;
        // Two rules with the same label still need distinct identifiers.
        table[5] = {1, QStringLiteral("燃えるごみ")};
        table[6] = {4, QStringLiteral("燃えるごみ")};
        const QStringList before = uids(table, stamp);
        QCOMPARE(before.size(), 2);
        QVERIFY(before[0] != before[1]);
        // A different stamp must not change any identifier.
        QCOMPARE(uids(table, stamp.addDays(40)), before);
        // Changing only rule 6's label changes only its identifier.
        table[6].text = QStringLiteral("プラ");
        const QStringList changed = uids(table, stamp);
        QCOMPARE(changed[0], before[0]);
        QVERIFY(changed[1] != before[1]);
    }

    void nothingtoexport()
    {
        RuleTable table;
        // One rule has a label but no choice and the other a choice but no label; neither is
        // exportable, yet the file still parses, with no events.
        table[0] = {-1, QStringLiteral("日なし")};
        table[5] = {2, QString()};
        QVERIFY(!exportable(0, table[0]));
        QVERIFY(!exportable(5, table[5]));
        const Component calendar = parsed(calendarfile(table, QDate(2026, 12, 1), stamp));
        QVERIFY(calendar);
        QVERIFY(events(calendar.get()).isEmpty());
    }
};

SUITE_TEST_MAIN(CalendarExportTest)
#include "tst_calendarexport.moc"
