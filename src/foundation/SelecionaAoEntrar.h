#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The select-on-entry rule: where the keys typed into a field land.
namespace Cadastro {

// The one rule for where the keys typed into a field land, however it is entered
// (Tab, Enter, a click, a click into the field already focused, the window's own
// focus, the return from a message box). A value the window put in the field (a
// preset, a default, a proposal, even the very text typed there before) is
// selected, so the first key replaces it instead of joining it ("1" + "02" read
// "102"), also when the window refills the field while it holds the focus; what
// the person typed since stays as it is when the keyboard enters the field again
// (a click entering it selects it too). A
// masked field starts at its first position, or with its whole text selected, and
// a key or click that would leave its cursor where nothing can be typed (past the
// end of a full date) moves it to the first blank or selects the whole text, so no
// typed digit is dropped. Typed number fields (CampoNumero) and masks get it too.
void SelecionaAoEntrar(QLineEdit* e);
// The same rule for every other field of the program as it first takes the focus,
// for the values it holds (a code, an amount, a date, a letter S/N); a name or a
// message loaded into a field is left as it is. Installed once, with the windows.
void InstalaEntradaGeral();
// Whether the edit follows that rule (the checks that walk every window).
bool EntradaMarcada(const QWidget* e);
}  // namespace Cadastro
