/*
 * Reads the board rectangle from the system section, turning a stored width or height under 10
 * into 100.
 */
#include "userrect.h"

#include "settings/settingsgroup.h"

namespace {

int usableSize(int stored)
{
    return stored < 10 ? 100 : stored;
}

} // namespace

UserRect readUserRect(const IniFile &ini)
{
    const ConstSettingsGroup system(ini, kSystemSection);
    return {system.read(systemkey::left), system.read(systemkey::top),
        usableSize(system.read(systemkey::width)), usableSize(system.read(systemkey::height))};
}
