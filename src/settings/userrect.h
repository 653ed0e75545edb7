#pragma once

class IniFile;

// The board's rectangle of user size as section SYSTEM stores it, a width or
// height under 10 taken as 100. Callers hold the place to what a window may take.
struct UserRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

UserRect readUserRect(const IniFile &ini);
