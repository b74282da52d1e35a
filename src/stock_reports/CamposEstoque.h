#pragma once
#include "stock_reports/Movimentos.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

// Field behaviour shared by the stock windows.
namespace CamposEstoque {

// A product code field as wide as a whole code (a 13-digit bar code and more).
void LarguraCodigo(QLineEdit* codigo);
// A date field with the mask "!99/99/00;1;_" (dd/mm/yy).
QLineEdit* Data(QWidget* parent);
// The date a mask field holds, nullopt when it is no date.
std::optional<QDate> LeData(const QLineEdit* campo);
// A date field read when the window confirms: *data is its date, nullopt when
// nothing was typed and the field may stay empty. A field that holds no date (or
// nothing, when `obrigatoria`) is refused naming it, the focus there: false.
bool LeDataCampo(QLineEdit* campo, const QString& legenda, bool obrigatoria, std::optional<QDate>* data);
// Shows the product lookup and answers the chosen code (CodigoEscolhido).
QString EscolheProduto(QWidget* parent);
// The product lookup for `campo`: the code chosen replaces its text; left by Escape
// (nothing chosen), the field keeps what it held.
void EscolheProdutoPara(QLineEdit* campo, QWidget* parent);
// Shows the supplier search and answers the chosen code (CodigoEscolhido).
QString EscolheFornecedor(QWidget* parent);
// The product code field's exit step: the code written with six digits when it is
// a whole number, then the product read; an unknown code shows "Produto Nao
// Localizado" and takes the focus back. nullopt then, or on a database error.
std::optional<ProdutoEstoque> ProdutoDoCampo(QLineEdit* codigo);
// A unit cost or sale price as the stock windows' fields show it: two decimals
// ("11,50"), three where it has a thousandth ("4,125"), so that a figure loaded
// into a field and booked as it stands is stored as it was.
QString Quantia(Decimal valor);
// Runs `f` whenever the widget takes the focus.
void AoEntrar(QWidget* w, std::function<void()> f);
// The supplier field's check: the name of the supplier of that code in the label
// and its code written back; an unknown code shows "Fornecedor não Localizado",
// empties the field and keeps the focus there. True when found.
bool MostraFornecedor(QLineEdit* campo, QLabel* nome, const QString& codigo);
// Runs a step that talks to the database; a database error goes to the error box.
// False when it failed.
bool Executa(const std::function<void()>& passo);
// Both dates of a period, or the message "Erro em uma das datas" + the
// conversion error's text, shown, the focus on the first date.
bool LePeriodo(QLineEdit* de, QLineEdit* ate, QDate* inicio, QDate* fim);

}  // namespace CamposEstoque
