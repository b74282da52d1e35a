#pragma once
#include "foundation/RecusaDoCampo.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

// The number rule: one reading and one refusal for every money, percentage,
// quantity and code field a person types into.
namespace Cadastro {

// A money field: "8,50", "8.50" and "1.234,56" stay as typed (the money reader
// reads them all when the field is checked); a touch screen offers its number keys.
void PontoVirgula(QLineEdit* e);

// What a typed number field holds; every money, percentage, quantity and code
// field a person types into is marked with CampoNumero, so one rule reads them all.
enum class TipoNumero { Dinheiro, Percentual, Quantidade, Codigo };

// The range a field of that kind gets unless its meaning asks for another: money
// in cents up to what a NUMERIC(15,3) column holds, percentages from 0 to 100,
// quantities above 0 up to a sane figure, codes as whole numbers an INTEGER holds.
const ValoresDigitados::Faixa& FaixaDe(TipoNumero tipo);

// Marks the edit as a typed number captioned `legenda` (the caption named in its
// refusals). Enter in it, or leaving it for another control of the window, with a
// text that is no number or lies outside `faixa` (the kind's own range when none
// is given) shows the refusal naming the field and puts the focus back on it, the
// text selected; Enter is then not passed on. An empty field passes (the window
// decides what it means). Money and percentage fields also get PontoVirgula. Mark
// it after the window's own key steps on the edit, so the refusal comes before them.
void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo);
void CampoNumero(QLineEdit* e, const QString& legenda, TipoNumero tipo, const ValoresDigitados::Faixa& faixa);
// The range of a marked edit (the checks that walk every window).
std::optional<ValoresDigitados::Faixa> FaixaCampo(const QWidget* e);
// Whether the edit is marked, and its caption (the checks that walk every window).
bool CampoMarcado(const QWidget* e);
QString LegendaCampo(const QWidget* e);
// A marked edit's amount as it stands, for totals shown while typing: `vazio` for an
// empty field, nullopt (and nothing shown) while it holds a text the rule refuses.
std::optional<Decimal> ValorCampo(const QLineEdit* e, const Decimal& vazio = Decimal());
// Reads a marked edit when the window confirms: its amount, `vazio` for an empty
// field (nullopt refuses an empty field as no number). On a refusal it shows the
// message naming the field, puts the focus back there and answers nullopt.
std::optional<Decimal> LeCampo(QLineEdit* e, std::optional<Decimal> vazio = Decimal());

}  // namespace Cadastro
