#pragma once
// Merging two versions of a data file record by record, so that what was changed in two places
// (two PCs sharing a synced folder, or this program and another one) is kept from both.
//
// A record has a key and fields. Records are matched by key; where a side holds a key more than
// once, its first record of that key matches the other side's first, its second the second, and
// so on. The order of the result is ours, with the records that only theirs has put in their
// place: right after the record that comes before them in theirs (at the start where none does).
//
// - threeway: base is the file as both sides last had it in common (for a followed file: as
//   this program last read or wrote it). A field changed on one side only takes that change; a
//   record added on one side is added; a record deleted on one side and unchanged on the other
//   is deleted (one changed on the other side is kept, and listed). A field both sides changed,
//   each differently, follows its rule: a completion date takes the later date, every other
//   field keeps ours and lists theirs.
// - twoway: no base (a sync engine's conflict copy): the union of the records; a record both
//   hold with different fields takes the later date in date fields and the newer file's value
//   in the others, and lists the other value.
//
// Pure functions on QtCore types; what they did is returned as events for the user's notice.

#include <QList>
#include <QString>
#include <QStringList>

namespace shared::merge {

struct Record
{
    QString key;
    QStringList fields; // a field past the end of the list counts as empty

    bool operator==(const Record &) const = default;
};
using Records = QList<Record>;

// What decides a field that both sides changed, each differently.
enum class FieldRule {
    KeepOurs,  // ours is kept; theirs is listed
    LaterDate, // a date year/month/day: the later date is kept, the other listed; a text that
               // is no date counts as earlier than every date
};

struct Rules
{
    QList<FieldRule> fields; // by field index; fields past the list keep ours
    FieldRule of(qsizetype field) const
    {
        return field < fields.size() ? fields[field] : FieldRule::KeepOurs;
    }
};

enum class Side { Ours, Theirs };

// One thing a merge did, for the notice that tells the user what came from where.
struct Event
{
    enum class Kind {
        Added,      // a record only theirs had was added
        Changed,    // a field changed only by theirs was taken: before is ours, after theirs
        Deleted,    // a record theirs deleted, and ours left as it was, was deleted
        Conflict,   // both hold the field, each differently: after was kept (from keptfrom),
                    // before is the other value, only listed
        Later,      // both hold a date field, each differently: the later date, after (from
                    // keptfrom), was kept; before is the earlier one
        KeptRecord, // one side deleted a record that the other changed: the changed record
                    // (from keptfrom) was kept
    };
    Kind kind = Kind::Added;
    QString key;
    qsizetype field = -1; // for Changed and Conflict
    QString before;
    QString after;
    Side keptfrom = Side::Theirs;
    QStringList record; // for Added, Deleted and KeptRecord: the record's fields

    bool operator==(const Event &) const = default;
};

struct Result
{
    Records records;
    QList<Event> events;

    bool dropped(Side side) const;
};

// Whether a value of side was kept only in the notice (a Conflict that kept the other side's
// value): the caller keeps that side's file as a copy.
bool dropped(const QList<Event> &events, Side side);

Result threeway(const Records &base, const Records &ours, const Records &theirs,
                const Rules &rules = {});

Result twoway(const Records &ours, const Records &theirs, Side newer, const Rules &rules = {});

// Settings files of "key=value" lines ("[section]" lines group the keys that follow), merged by
// key: a key is its section and its name, the name compared without regard to the case of the
// letters A to Z. Keys named in oursonly (such as a window's placement, which is each PC's own)
// are always ours. Other lines (sections, blank lines, comments) are matched by their text.
// The text is returned with CR LF line ends.
struct TextMerge
{
    QString text;
    QList<Event> events; // their keys are "[section]name", or the name without a section
};
TextMerge threewayini(const QString &base, const QString &ours, const QString &theirs,
                      const QStringList &oursonly = {});
TextMerge twowayini(const QString &ours, const QString &theirs, Side newer,
                    const QStringList &oursonly = {});

} // namespace shared::merge
