#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// The refusal of a typed field, the one step the number, date and S/N rules share:
// each rule says what it refuses, this step says how a refusal is shown.
namespace Cadastro {

// What a field's rule says of its text: the refusal naming the field, or empty
// when the text passes.
using RegraDoCampo = std::function<QString(const QLineEdit*)>;

// Enter in the edit, or leaving it for another control of its window, with a text
// `regra` refuses shows the refusal and puts the focus back on it, the text
// selected; Enter is then not passed on. Installed again it replaces the rule and
// acts before the window's own key steps installed since.
void InstalaRecusa(QLineEdit* e, RegraDoCampo regra);
// The refusal the edit's rule gives its text now; empty when it passes or the
// edit has no rule.
QString RecusaCampo(const QLineEdit* e);
// Shows the field's refusal as leaving it would (the notice, the focus kept there,
// the text selected); false when the field has no rule installed.
bool RecusaPelaRegra(QLineEdit* e);

}  // namespace Cadastro
