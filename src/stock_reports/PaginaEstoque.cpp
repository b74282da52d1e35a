/*
 * Builds and outputs the stock page reports on Letter paper. Nova heads every report with the
 * company block and then the caller's extra lines, in that order. Numero and DataHora format text
 * for its cells. Saida then previews the report, or prints it.
 */
#include "stock_reports/PaginaEstoque.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QDateTime>
#include <QPrinter>

namespace PaginaEstoque {

std::unique_ptr<PageReport> Nova(const QString& titulo, const QStringList& extras)
{
    auto r = std::make_unique<PageReport>(titulo, PageReport::Papel::Carta);
    for (const QString& l : {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa + QStringLiteral(" - ") + EstadoEmpresa,
                             QStringLiteral("CNPJ: ") + CnpjEmpresa})
        r->Cabecalho(l);
    for (const QString& l : extras)
        r->Cabecalho(l);
    return r;
}

QString Numero(const QString& picture, Decimal valor) { return AlinhaDireita(picture, 12, valor).trimmed(); }

QString DataHora()
{
    const QDateTime agora = QDateTime::currentDateTime();
    return QStringLiteral("DATA ") + PtBr::FormatDate(agora.date()) + QLatin1Char(' ')
           + agora.time().toString(QStringLiteral("HH:mm:ss"));
}

void Saida(const PageReport& r, bool imprime, QWidget* parent)
{
    if (!imprime) {
        r.Visualiza(parent);
        return;
    }
    // A default QPrinter with no print dialog goes to the system's default printer.
    QPrinter printer;
    r.Prepara(printer);
    // A failed print only shows a dialog; the caller learns nothing of it.
    if (!r.Imprime(printer))
        Dialogs::Error(QStringLiteral("    Erro ao tentar imprimir     "));
}

}  // namespace PaginaEstoque
