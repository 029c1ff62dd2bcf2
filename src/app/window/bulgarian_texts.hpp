#pragma once

class QCoreApplication;

namespace kvilo {

// Qt's own texts in Bulgarian: the buttons of message boxes ("Да", "Не", "Отказ"), the file
// dialogs and their questions. The translation comes from Qt's translations folder; without it
// Qt's English texts stay, but for the kinds of entry in the file dialogs ("Папка"), which the
// program names itself. Bulgarian also becomes the locale for dates and sizes in the dialogs.
void use_bulgarian_texts(QCoreApplication& application);

}  // namespace kvilo
