#pragma once

class QCoreApplication;
class QTranslator;

// Makes Qt's own texts (standard buttons, colour and file dialogs) Chinese, whatever the
// user's locale, so they match the program's texts. Returns the installed translator,
// owned by the application, or nullptr when the catalogue is not installed: the program
// then goes on with Qt's English texts.
QTranslator *installQtTranslations(QCoreApplication &app);
