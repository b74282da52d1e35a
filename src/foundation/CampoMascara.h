#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A masked field: where its keys land, and a date mask's own rule.
namespace Cadastro {

// A masked field (a date, a period) under SelecionaAoEntrar; a date also under the
// date rule (CampoData).
void CampoMascara(QLineEdit* e, const QString& mascara);
// Whether the edit's mask came through CampoMascara (the checks that walk every window).
bool MascaraMarcada(const QWidget* e);

}  // namespace Cadastro
