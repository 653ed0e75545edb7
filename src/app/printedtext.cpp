#include "printedtext.h"

#include "tick.h"

#include "dialog/boardelements.h"
#include "platform/datetime.h"
#include "settings/settingsgroup.h"

QString printedBoardText(const IniFile &ini, UtcMs instant)
{
    const ConstSettingsGroup system(ini, kSystemSection);
    const DateTime target = countTarget(system, instant);
    // A format the board does not know leaves its count label as it was built.
    const QString count = countText(system.read(systemkey::cbbDiff), localAt(instant), target)
                              .value_or(QString::fromUtf8(boardElement(kDiff)->designText));
    return system.read(systemkey::caption1) + u'\n' + system.read(systemkey::caption2) + u'\n'
        + count + u'\n';
}
