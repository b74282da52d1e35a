/*
 * Builds what the stock page reports share: Nova fills a BandReport with title, paper and company
 * block, the grouping helpers choose the field that splits rows and how each group is headed,
 * Pagina wraps the finished description in a PageReport, and Saida previews it or prints it.
 */
#include "stock_reports/RelatoriosPagina.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"

#include <QDateTime>

namespace PaginasEstoque {

BandReport Nova(const QString& titulo, const QStringList& extras, bool a4)
{
    BandReport r;
    r.titulo = titulo;
    r.papel = a4 ? BandReport::Papel::A4 : BandReport::Papel::Carta;
    r.empresa = {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa + QStringLiteral(" - ") + EstadoEmpresa,
                 QStringLiteral("CNPJ: ") + CnpjEmpresa};
    r.cabecalho = extras;
    // The reports that show the time of printing carry it in their "DATA" line.
    r.dataHora = false;
    return r;
}

QString DataHora()
{
    const QDateTime agora = Relogio::Agora();
    return QStringLiteral("DATA ") + PtBr::FormatDate(agora.date()) + QLatin1Char(' ')
           + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

QString TituloGrupo(const QString& prefixo, int classe, const NomeGrupoFn& nomeGrupo)
{
    // With no name function the heading is the prefix and number alone; trimmed drops the trailing
    // space, so "Grupo " and 12 give "Grupo 12".
    const QString nome = nomeGrupo ? nomeGrupo(classe) : QString();
    return (prefixo + QString::number(classe) + QLatin1Char(' ') + nome).trimmed();
}

std::unique_ptr<PageReport> Pagina(BandReport r) { return std::make_unique<PageReport>(std::move(r)); }

void Saida(const PageReport& r, bool imprime, QWidget* parent)
{
    if (!imprime) {
        r.Visualiza(parent);
        return;
    }
    QString erro;
    // A failed print returns false and fills erro, which follows the dialog's heading.
    if (!r.ImprimeNaImpressora(&erro))
        Dialogs::Error(QStringLiteral("    Erro ao tentar imprimir     \n\n") + erro);
}

void PorProduto(BandReport& r)
{
    r.grupo = QStringLiteral("CODIGO");
    r.tituloGrupo = [](const ReportRow& l) { return QStringLiteral("Produto ") + l.Texto(QStringLiteral("CODIGO")); };
    r.rotuloGrupo.clear();
    r.rodapeComTitulo = false;
    r.rotuloGeral = QStringLiteral("Total");
}

void PorCentroDeCusto(BandReport& r, const QString& campo)
{
    r.grupo = campo;
    // campo is captured by value, so the heading still works after the caller's string is gone.
    r.tituloGrupo = [campo](const ReportRow& l) { return QStringLiteral("CENTRO DE CUSTO : ") + l.Texto(campo); };
}

}  // namespace PaginasEstoque
