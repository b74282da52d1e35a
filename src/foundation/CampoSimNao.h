#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

// The S/N fields: a one-letter answer that only "S" or "N" may leave.
namespace Cadastro {

// A one-letter answer: upper case, and the letter typed replaces the one in the
// field, selected or not; the field follows SelecionaAoEntrar.
void UmaLetra(QLineEdit* e);
// An S/N field captioned `legenda`: a one-letter answer ("N" typed over "S" gives
// "N"); left, or Enter pressed, holding anything but S or N, it shows the refusal
// naming the field and keeps the focus.
void CampoSimNao(QLineEdit* e, const QString& legenda);
bool SimNaoMarcado(const QWidget* e);
// The refusal of an S/N field's text; empty for "S" or "N".
QString RecusaSimNao(const QLineEdit* e);
// Reads an S/N field when the window confirms: "S" or "N", or nullopt after the
// refusal naming the field was shown and the focus put back there.
std::optional<QString> LeSimNao(QLineEdit* e);

}  // namespace Cadastro
