#pragma once
#include "stock_reports/RelatoriosEstoque.h"

#include <functional>
#include <memory>

class PageReport;

// The stock page reports, each laid out from its rows in the file named after
// its class. `nomeGrupo` answers a group's name (empty when there is none).
using NomeGrupoFn = std::function<QString(int classe)>;

std::unique_ptr<PageReport> TFormBal(const QList<RelatoriosEstoque::LinhaBalancete>& linhas, const NomeGrupoFn& nomeGrupo);
std::unique_ptr<PageReport> TFormMinQui(const QList<RelatoriosEstoque::LinhaMinimo>& linhas);
// `periodo`: first date + " a " + second date as typed; `nota`: the note line (may be empty).
std::unique_ptr<PageReport> TFormEntQui(const QList<RelatoriosEstoque::LinhaMovimento>& linhas, const QString& periodo,
                                        const QString& nota);
std::unique_ptr<PageReport> TFormSaiQui(const QList<RelatoriosEstoque::LinhaMovimento>& linhas, const QString& periodo);
std::unique_ptr<PageReport> TFormFicQui(const RelatoriosEstoque::FichaMovimento& ficha, const QString& nomeProduto);
std::unique_ptr<PageReport> TFormRapQui(const QList<RelatoriosEstoque::LinhaPosicao>& linhas, bool venda,
                                        const NomeGrupoFn& nomeGrupo);
std::unique_ptr<PageReport> TFormDatValidQ(const QList<RelatoriosEstoque::LinhaValidade>& linhas);
std::unique_ptr<PageReport> TFormLGeral(const QList<RelatoriosEstoque::LinhaProduto>& linhas);
std::unique_ptr<PageReport> TFormVenQui(const QList<RelatoriosEstoque::LinhaProduto>& linhas, const NomeGrupoFn& nomeGrupo);
