#pragma once

#include "dialog/boardview.h"
#include "platform/picture.h"
#include "settings/inifile.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

// A board for the settings dialog to act on: a plain window with real labels and a real
// clock, which records what the dialog asks of the parts it can't show.
class FakeBoard : public QWidget, public BoardView
{
public:
    explicit FakeBoard(const QString &iniPath);
    ~FakeBoard() override;

    QWidget *boardWindow() override { return this; }
    IniFile &settings() override { return m_ini; }
    AALabel *label(int tag) override;
    AnalogClock *clock() override { return m_clock; }
    DateTime targetDateTime() const override { return target; }
    void setBoardColor(qint32 stored) override;
    void loadBackground(const QString &path) override;
    void setBackgroundVisible(bool visible) override;
    UtcMs currentInstant() override { return now(); }

    // What the dialog did, in order: "color:<n>", "load:<path>", "visible:<0|1>".
    QStringList calls;
    std::optional<qint32> boardColor;
    bool backgroundVisible = false;
    Picture background;
    TimeSource now = timeSourceOrSystem({});
    DateTime target = 0;

private:
    IniFile m_ini;
    std::array<AALabel *, 6> m_labels {};
    AnalogClock *m_clock = nullptr;
};
