#pragma once

#include <QByteArray>
#include <QList>

// A calendar with one all-day event per name, one a day from 2027-09-01,
// each event seven lines long after the three opening ones.
inline QByteArray calendarText(const QList<QByteArray> &names, const QByteArray &extra = {})
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + extra;
    int day = 1;
    for (const QByteArray &name : names) {
        text += "BEGIN:VEVENT\r\nUID:" + name + "@test\r\nDTSTAMP:20270101T000000Z\r\n"
            + "DTSTART;VALUE=DATE:202709" + QByteArray::number(day++).rightJustified(2, '0')
            + "\r\nSUMMARY:" + name + "\r\n";
        text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// An event without a start, on lines 4 to 7 of a calendarText that carries it.
inline QByteArray brokenEvent()
{
    return "BEGIN:VEVENT\r\nUID:broken@test\r\nSUMMARY:Broken\r\nEND:VEVENT\r\n";
}
