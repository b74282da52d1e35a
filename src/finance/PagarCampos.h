#pragma once
#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

// The masked date fields of the payables and cash-book windows ("dd/mm/yy").
namespace PagarCampos {

// A date field; with `brancoLimpa` a blank typed into it empties it.
QLineEdit* CampoData(QWidget* parent, bool brancoLimpa = false);
// The date the field holds; nullopt when it is empty or does not read.
std::optional<QDate> Data(const QLineEdit* campo);
// True when nothing was typed into the field.
bool Vazio(const QLineEdit* campo);

// The supplier search: the code of the supplier chosen there, empty when none.
QString BuscaFornecedor(QWidget* parent);

}  // namespace PagarCampos
