#include "calendarfile.h"

#include "icalsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <utility>

// libical's parser is lenient: it skips what it cannot read and notes it in
// X-LIC-PARSEERROR properties that carry no line. So the file's lines are
// first split into components here, keeping their numbers, each content line
// is read on its own by libical to place a broken one, and each event is then
// parsed by libical from its own lines.

namespace {

struct Line
{
    int number = 0;
    QByteArray text; // unfolded
};

// A component directly inside VCALENDAR, from its BEGIN to its END line.
struct Block
{
    QList<Line> lines;
    bool broken = false;

    int firstLine() const { return lines.first().number; }
    // The line of a property, or of the block when it has none.
    int lineOf(const char *name) const
    {
        for (const Line &l : lines) {
            if (propertyName(l.text) == name)
                return l.number;
        }
        return firstLine();
    }
    static QByteArray propertyName(const QByteArray &text)
    {
        qsizetype end = 0;
        while (end < text.size() && text[end] != ';' && text[end] != ':')
            ++end;
        return text.left(end).toUpper();
    }
};

QList<Line> unfoldedLines(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QList<Line> lines;
    int number = 0;
    for (QByteArray physical : text.split('\n')) {
        ++number;
        if (physical.endsWith('\r'))
            physical.chop(1);
        if (!physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t') && !lines.isEmpty())
            lines.last().text += physical.mid(1);
        else if (!physical.trimmed().isEmpty())
            lines.append({number, physical});
    }
    return lines;
}

bool libicalReadsLine(const QByteArray &text)
{
    // libical refuses an empty value ("DESCRIPTION:"), which calendar programs write.
    if (text.endsWith(':') && !Block::propertyName(text).isEmpty())
        return true;
    return ical::Property(icalproperty_new_from_string(text.constData())) != nullptr;
}

QString shown(const QByteArray &text)
{
    constexpr int kShown = 40;
    const QString s = QString::fromUtf8(text);
    return s.size() > kShown ? s.left(kShown) + QStringLiteral("...") : s;
}

struct Scan
{
    QList<Block> events, zones;
    QList<CalendarProblem> problems;
};

// Splits the lines into VEVENT and VTIMEZONE blocks. A nesting error ends the
// scan: what follows cannot be placed in a component with any confidence.
Scan scanBlocks(const QList<Line> &lines)
{
    Scan scan;
    QList<std::pair<QByteArray, int>> open; // component name, line
    Block *block = nullptr;
    for (const Line &line : lines) {
        const QByteArray name = Block::propertyName(line.text);
        const QByteArray value = line.text.mid(name.size() + 1).trimmed().toUpper();
        if (open.isEmpty() && !(name == "BEGIN" && value == "VCALENDAR")) {
            scan.problems.append({line.number, QStringLiteral("expected BEGIN:VCALENDAR")});
            return scan;
        }
        if (name == "BEGIN") {
            open.append({value, line.number});
            if (open.size() == 2 && (value == "VEVENT" || value == "VTIMEZONE")) {
                QList<Block> &list = value == "VEVENT" ? scan.events : scan.zones;
                list.append(Block {});
                block = &list.last();
            }
        } else if (name == "END") {
            if (open.last().first != value) {
                scan.problems.append({line.number,
                    QStringLiteral("END:%1 where END:%2 was expected")
                        .arg(QString::fromUtf8(value), QString::fromUtf8(open.last().first))});
                if (block)
                    block->broken = true;
                return scan;
            }
            open.removeLast();
        } else if (!libicalReadsLine(line.text)) {
            scan.problems.append(
                {line.number, QStringLiteral("unreadable line \"%1\"").arg(shown(line.text))});
            if (block)
                block->broken = true;
        }
        if (block)
            block->lines.append(line);
        if (open.size() < 2)
            block = nullptr;
    }
    if (!open.isEmpty()) {
        scan.problems.append({open.last().second,
            QStringLiteral("BEGIN:%1 is never ended").arg(QString::fromUtf8(open.last().first))});
        if (block)
            block->broken = true;
    }
    return scan;
}

ical::Component parseBlock(const Block &block)
{
    QByteArray text;
    for (const Line &l : block.lines) {
        // An empty value says nothing; libical would report it as an error.
        if (!l.text.endsWith(':'))
            text += l.text + "\r\n";
    }
    return ical::Component(icalcomponent_new_from_string(text.constData()));
}

// TZIDs as calendar programs write them: IANA names, Windows names, or IANA
// names behind a vendor's prefix; a VTIMEZONE may name its place.
class Zones
{
public:
    explicit Zones(const QList<Block> &blocks)
    {
        for (const Block &b : blocks) {
            const ical::Component c = parseBlock(b);
            if (!c)
                continue;
            const char *tzid = icalcomponent_get_first_property(c.get(), ICAL_TZID_PROPERTY)
                ? icalproperty_get_tzid(
                    icalcomponent_get_first_property(c.get(), ICAL_TZID_PROPERTY))
                : nullptr;
            for (icalproperty *p = icalcomponent_get_first_property(c.get(), ICAL_X_PROPERTY);
                 p && tzid; p = icalcomponent_get_next_property(c.get(), ICAL_X_PROPERTY)) {
                if (qstrcmp(icalproperty_get_x_name(p), "X-LIC-LOCATION") == 0)
                    m_locations.insert(QByteArray(tzid), QByteArray(icalproperty_get_x(p)));
            }
        }
    }

    std::optional<QTimeZone> find(const QByteArray &tzid) const
    {
        const QByteArray candidates[]
            = {tzid, m_locations.value(tzid), QTimeZone::windowsIdToDefaultIanaId(tzid)};
        for (const QByteArray &id : candidates) {
            if (auto zone = known(id))
                return zone;
        }
        // "/vendor/.../Europe/Berlin": the longest known tail.
        const QList<QByteArray> parts = tzid.split('/');
        for (qsizetype i = 1; i < parts.size(); ++i) {
            if (auto zone = known(parts.mid(i).join('/')))
                return zone;
        }
        return std::nullopt;
    }

private:
    static std::optional<QTimeZone> known(const QByteArray &id)
    {
        if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id))
            return std::nullopt;
        return QTimeZone(id);
    }

    QHash<QByteArray, QByteArray> m_locations;
};

struct Problem
{
    int line;
    QString message;
};

// A DTSTART, EXDATE or RECURRENCE-ID value as a QDateTime whose spec follows
// the file: a zone for TZID, UTC, or floating.
QDateTime dateTimeOf(icalproperty *p, const icaltimetype &t, const Zones &zones, int line)
{
    const QDate date = ical::dateOf(t);
    const QTime time = ical::timeOf(t);
    if (!date.isValid() || !time.isValid())
        throw Problem {line, QStringLiteral("invalid date or time")};
    if (date.year() > ical::kLastYear)
        throw Problem {line, QStringLiteral("date after %1").arg(ical::kLastYear)};
    if (t.is_date)
        return QDateTime(date, time, Qt::LocalTime);
    if (icaltime_is_utc(t))
        return QDateTime(date, time, Qt::UTC);
    if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        const QByteArray id = icalparameter_get_tzid(tzid);
        const auto zone = zones.find(id);
        if (!zone)
            throw Problem {line, QStringLiteral("unknown time zone %1").arg(QString::fromUtf8(id))};
        return QDateTime(date, time, *zone);
    }
    return QDateTime(date, time, Qt::LocalTime);
}

template<typename T, std::size_t N> QList<int> arrayValues(const T (&values)[N])
{
    QList<int> result;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        result.append(values[i]);
    return result;
}

Repeat repeatOf(const icalrecurrencetype &r, const ScheduleEvent &event, int line)
{
    Repeat repeat;
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        repeat.frequency = RepeatFrequency::Daily;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        repeat.frequency = RepeatFrequency::Weekly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        repeat.frequency = RepeatFrequency::Monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        repeat.frequency = RepeatFrequency::Yearly;
        break;
    default:
        throw Problem {line, QStringLiteral("unsupported repeat frequency")};
    }
    const bool unsupported = !arrayValues(r.by_second).isEmpty()
        || !arrayValues(r.by_minute).isEmpty() || !arrayValues(r.by_hour).isEmpty()
        || !arrayValues(r.by_year_day).isEmpty() || !arrayValues(r.by_week_no).isEmpty()
        || !arrayValues(r.by_set_pos).isEmpty();
    if (unsupported)
        throw Problem {line, QStringLiteral("unsupported repeat rule")};
    repeat.interval = qMax<int>(1, r.interval);
    repeat.count = qMax(0, r.count);
    if (!icaltime_is_null_time(r.until)) {
        const QDate date = ical::dateOf(r.until);
        if (!date.isValid() || date.year() > ical::kLastYear)
            throw Problem {line, QStringLiteral("invalid UNTIL")};
        // A date limit on a timed event takes in that whole day.
        const QTime time
            = r.until.is_date && !event.allDay ? QTime(23, 59, 59) : ical::timeOf(r.until);
        if (icaltime_is_utc(r.until)) {
            repeat.until = QDateTime(date, time, Qt::UTC);
        } else {
            // A limit without a zone is on the start's wall.
            repeat.until = event.start;
            repeat.until->setDate(date);
            repeat.until->setTime(time);
        }
    }
    for (int day : arrayValues(r.by_day)) {
        const int icalDay = icalrecurrencetype_day_day_of_week(static_cast<short>(day));
        // libical counts from Sunday = 1, Qt from Monday = 1.
        const auto qtDay = static_cast<Qt::DayOfWeek>(icalDay == 1 ? 7 : icalDay - 1);
        repeat.byDay.append({qtDay, icalrecurrencetype_day_position(static_cast<short>(day))});
    }
    repeat.byMonthDay = arrayValues(r.by_month_day);
    for (int month : arrayValues(r.by_month)) {
        if (icalrecurrencetype_month_is_leap(static_cast<short>(month)))
            throw Problem {line, QStringLiteral("unsupported repeat rule")};
        repeat.byMonth.append(icalrecurrencetype_month_month(static_cast<short>(month)));
    }
    return repeat;
}

// A name is shown on one title line: line breaks and other control
// characters become spaces, and the ends are trimmed (libical trims them in
// reading anyway).
QString titleText(const char *summary)
{
    QString name = QString::fromUtf8(summary);
    for (QChar &ch : name) {
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    }
    return name.trimmed();
}

struct ReadEvent
{
    ScheduleEvent event;
    QByteArray uid;
    std::optional<QDateTime> recurrenceId;
    bool cancelled = false;
};

ReadEvent readEvent(const Block &block, const Zones &zones)
{
    const ical::Component c = parseBlock(block);
    if (!c)
        throw Problem {block.firstLine(), QStringLiteral("unreadable event")};
    if (icalproperty *err = icalcomponent_get_first_property(c.get(), ICAL_XLICERROR_PROPERTY))
        throw Problem {block.firstLine(), QString::fromUtf8(icalproperty_get_xlicerror(err))};

    ReadEvent read;
    ScheduleEvent &e = read.event;
    e.name = titleText(icalcomponent_get_summary(c.get()));
    if (const char *uid = icalcomponent_get_uid(c.get()))
        read.uid = uid;
    read.cancelled = icalcomponent_get_status(c.get()) == ICAL_STATUS_CANCELLED;

    icalproperty *start = icalcomponent_get_first_property(c.get(), ICAL_DTSTART_PROPERTY);
    if (!start)
        throw Problem {block.firstLine(), QStringLiteral("event without DTSTART")};
    const icaltimetype startTime = icalproperty_get_dtstart(start);
    e.start = dateTimeOf(start, startTime, zones, block.lineOf("DTSTART"));
    e.allDay = startTime.is_date;

    if (icalproperty *rrule = icalcomponent_get_first_property(c.get(), ICAL_RRULE_PROPERTY))
        e.repeat = repeatOf(icalproperty_get_rrule(rrule), e, block.lineOf("RRULE"));
    // libical gives each value of a list-valued EXDATE a property of its own.
    for (icalproperty *ex = icalcomponent_get_first_property(c.get(), ICAL_EXDATE_PROPERTY); ex;
         ex = icalcomponent_get_next_property(c.get(), ICAL_EXDATE_PROPERTY))
        e.exdates.append(
            dateTimeOf(ex, icalproperty_get_exdate(ex), zones, block.lineOf("EXDATE")));
    if (icalproperty *rid = icalcomponent_get_first_property(c.get(), ICAL_RECURRENCEID_PROPERTY))
        read.recurrenceId = dateTimeOf(
            rid, icalproperty_get_recurrenceid(rid), zones, block.lineOf("RECURRENCE-ID"));
    return read;
}

} // namespace

CalendarContents readCalendar(const QByteArray &text)
{
    Scan scan = scanBlocks(unfoldedLines(text));
    CalendarContents contents;
    contents.problems = scan.problems;
    const Zones zones(scan.zones);

    QList<ReadEvent> read;
    for (const Block &block : std::as_const(scan.events)) {
        if (block.broken)
            continue;
        try {
            read.append(readEvent(block, zones));
        } catch (const Problem &p) {
            contents.problems.append({p.line, p.message});
        }
    }
    // A moved or cancelled occurrence takes its place out of the repeat.
    QHash<QByteArray, int> masters;
    for (int i = 0; i < read.size(); ++i) {
        if (!read[i].recurrenceId && !read[i].uid.isEmpty())
            masters.insert(read[i].uid, i);
    }
    for (const ReadEvent &r : std::as_const(read)) {
        if (r.recurrenceId && masters.contains(r.uid))
            read[masters.value(r.uid)].event.exdates.append(*r.recurrenceId);
    }
    for (const ReadEvent &r : std::as_const(read)) {
        if (!r.cancelled)
            contents.events.append(r.event);
    }
    std::sort(contents.problems.begin(), contents.problems.end(),
        [](const CalendarProblem &a, const CalendarProblem &b) { return a.line < b.line; });
    return contents;
}

CalendarContents readCalendarFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {{0, file.errorString()}}};
    return readCalendar(file.readAll());
}

QString problemText(const QString &fileName, const CalendarProblem &problem)
{
    if (problem.line > 0)
        return QStringLiteral("%1:%2: %3").arg(fileName).arg(problem.line).arg(problem.message);
    return QStringLiteral("%1: %2").arg(fileName, problem.message);
}
