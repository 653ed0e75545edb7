#pragma once

#include "platform/datetime.h"

#include <QString>

#include <functional>
#include <vector>

class BoardView;
class IniFile;
class TfrmConfig;

// One key as a row of the dialog's table reads and writes it. Lookups fold case, so the
// row's name serves for reading and is the spelling written.
class DialogKeyIo
{
public:
    DialogKeyIo(IniFile &ini, BoardView &board, const QString &section, const QString &name);

    BoardView &board() const { return m_board; }
    // Whether the file holds the key, whatever its text.
    bool held() const;
    bool readBool(bool def) const;
    int readInteger(int def) const;
    QString readString(const QString &def = QString()) const;
    DateTime readDateTime(DateTime def) const;
    // A failed write throws AppError.
    void writeBool(bool value);
    void writeInteger(int value);
    void writeString(const QString &value);
    void writeDateTime(DateTime value);

private:
    IniFile &m_ini;
    BoardView &m_board;
    QString m_section;
    QString m_name;
};

// How a key's control is loaded from the file and saved to it.
struct DialogKeyControl
{
    // Throws AppError where the control refuses the value; the key then stays unloaded.
    std::function<void(TfrmConfig &, const DialogKeyIo &)> load;
    std::function<void(TfrmConfig &, DialogKeyIo &)> save;
};

struct DialogKey
{
    const char *name = nullptr;
    DialogKeyControl control;
    bool desktop = false; // in section Desktop, else in SYSTEM
    QString section() const;
};

// The keys OK writes, in the order it writes them; opening loads them in the same order.
const std::vector<DialogKey> &dialogKeys();
