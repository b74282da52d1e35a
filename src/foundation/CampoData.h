#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The date rule: a masked date field holds a whole date or nothing.
namespace Cadastro {

// Marks a masked date field ("99/99/99"); CampoMascara does it for every date
// mask. Left for another control of the window, or Enter pressed, holding a date
// half typed (a one-digit year, a month or year left blank) it shows the refusal
// naming the field by `legenda`, or by the caption beside it when none is given,
// and keeps the focus. An empty field passes, and so does a date typed whole that
// the calendar has not ("31/02/21"): the window decides what those mean. A
// four-digit year typed into a two-digit year ("26/04/2026") is taken as its last
// two digits; one whose two digits would read as another century is refused by name.
void CampoData(QLineEdit* e, const QString& legenda = {});
bool DataMarcada(const QWidget* e);
// The refusal of a date field's text half typed; empty otherwise.
QString RecusaData(const QLineEdit* e);

}  // namespace Cadastro
