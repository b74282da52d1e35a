#pragma once
#include "platform/ReportBands.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QVariant>
#include <functional>
#include <memory>

class PageReport;
class QWidget;

// The stock page reports, each described as bands in the file named after its
// class. `nomeGrupo` answers a group's name (empty when there is none).
using NomeGrupoFn = std::function<QString(int classe)>;

std::unique_ptr<PageReport> TFormBal(const QList<RelatoriosEstoque::LinhaBalancete>& linhas, const NomeGrupoFn& nomeGrupo);
std::unique_ptr<PageReport> TFormMinQui(const QList<RelatoriosEstoque::LinhaMinimo>& linhas);
// `periodo`: first date + " a " + second date as typed; `nota`: the note line (may be empty).
std::unique_ptr<PageReport> TFormEntQui(const RelatoriosEstoque::ListaMovimentos& linhas, const QString& periodo,
                                        const QString& nota);
std::unique_ptr<PageReport> TFormSaiQui(const RelatoriosEstoque::ListaMovimentos& linhas, const QString& periodo);
std::unique_ptr<PageReport> TFormFicQui(const RelatoriosEstoque::FichaMovimento& ficha, const QString& nomeProduto);
std::unique_ptr<PageReport> TFormRapQui(const QList<RelatoriosEstoque::LinhaPosicao>& linhas, bool venda,
                                        const NomeGrupoFn& nomeGrupo);
std::unique_ptr<PageReport> TFormDatValidQ(const QList<RelatoriosEstoque::LinhaValidade>& linhas);
std::unique_ptr<PageReport> TFormLGeral(const QList<RelatoriosEstoque::LinhaProduto>& linhas);
std::unique_ptr<PageReport> TFormVenQui(const QList<RelatoriosEstoque::LinhaProduto>& linhas, const NomeGrupoFn& nomeGrupo);

// What the stock page reports share: Letter paper (A4 on request), the title, the
// company block and the report's own lines at the head of every page, and the output.
namespace PaginasEstoque {

BandReport Nova(const QString& titulo, const QStringList& extras = {}, bool a4 = false);
// "DATA" with the date and time of printing.
QString DataHora();
// A number as a row value.
inline QVariant Valor(const Decimal& d) { return QVariant::fromValue(d); }
// The group heading of each row, the group's name read once per group.
QString TituloGrupo(const QString& prefixo, int classe, const NomeGrupoFn& nomeGrupo);
std::unique_ptr<PageReport> Pagina(BandReport r);
// Groups per product (field CODIGO, headed "Produto " + code): each closes with its
// total alone, and the summary carries "Total".
void PorProduto(BandReport& r);
// Groups per cost centre held in `campo`, headed "CENTRO DE CUSTO : " + its text.
void PorCentroDeCusto(BandReport& r, const QString& campo);
// Previews the report, or prints it straight on the chosen printer.
void Saida(const PageReport& r, bool imprime, QWidget* parent);

}  // namespace PaginasEstoque
