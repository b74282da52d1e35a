#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class PageReport;
class TLogon;

// Compositions ("kits"): a product with COMPOSICAO "S" and its KITPROD rows.
namespace Kits {

// KITPROD.CODIGO: a composed product with a longer code cannot take components.
constexpr int kTamanhoCodigoKit = 10;
// KITPROD.NOMEP keeps the first 19 characters of the component's name.
constexpr int kTamanhoNomeComponente = 19;

struct Componente {
    qint64 id = 0;
    QString codprod;
    QString nome;   // the component's current name
    QString nomep;  // the name stored with the row
    Decimal quant;
    Decimal custo;  // the component's current cost
};

QList<Componente> Componentes(TLogon& logon, const QString& kit);
// quant x cost, rounded once to cents.
Decimal CustoLinha(const Decimal& quant, const Decimal& custo);
// The sum of the rounded line costs, so the sheet adds up as printed.
Decimal Custo(const QList<Componente>& componentes);

enum class Inclusao { Incluido, SemCodigo, CodigoKitLongo, NaoLocalizado, Composicao, QuantidadeRecusada };
// The caption of the quantity field, named in its refusals.
inline const QString kLegendaQuantidade = QStringLiteral("Quantidade");
// The refusal of a component's quantity: 0, negative or past a sane figure, or
// thousandths past what the column keeps; empty when it fits.
QString ConfereQuantidade(const Decimal& quantidade);
// Adds a component (its code as typed, normalised here; the quantity as the
// screen read it). Checks what the screen checks, so no path adds a bad row.
Inclusao IncluiComponente(TLogon& logon, const QString& kit, const QString& componente,
                          const Decimal& quantidade);
void ExcluiComponente(TLogon& logon, qint64 id);

struct Kit {
    qint64 id = 0;
    QString codigo, nome, clas;
    Decimal valor;
};
QList<Kit> Lista(TLogon& logon);
// Deletes the composed product, its stock card and its components together.
void ExcluiKit(TLogon& logon, qint64 id, const QString& codigo);
// Name ("*" when blank), kitchen printer (kept when blank) and price of a kit.
void GravaKit(TLogon& logon, qint64 id, const QString& nome, const QString& clas, const Decimal& valor);

// The company header of the product reports, from the EMPRESA row.
struct Empresa {
    QString nome, endereco, cidade, estado, cnpj;
};
Empresa LeEmpresa(TLogon& logon);

// "RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS".
std::unique_ptr<PageReport> RelatorioKits(TLogon& logon);
// "FICHA TÉCNICA" of one composed product, on Letter paper.
std::unique_ptr<PageReport> FichaTecnica(TLogon& logon, const QString& kit, const QDate& data);

}  // namespace Kits
