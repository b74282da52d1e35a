#include "finance/FormRelRBaiQui.h"

#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QDateTime>
#include <QPrinter>

QStringList TFormRelRBaiQui::Detalhe(const Devedor& d)
{
    return {QString::number(d.codigo), d.nome, AlinhaDireita(QStringLiteral("#,##0.00"), 12, d.saldo)};
}

Decimal TFormRelRBaiQui::Total() const
{
    Decimal t;
    for (const Devedor& d : Devedores)
        t += d.saldo;
    return t;
}

std::unique_ptr<PageReport> TFormRelRBaiQui::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Contas a Receber - Relatório de clientes em débito"),
                                          PageReport::Papel::Carta);
    r->Cabecalho(QStringLiteral("EMPRESA ") + QRLabelEmpresa);
    r->Cabecalho(PtBr::FormatDate(QDate::currentDate()));
    r->Colunas({{QStringLiteral("CODIGO"), 15, Qt::AlignLeft},
                {QStringLiteral("CLIENTE"), 60, Qt::AlignLeft},
                {QStringLiteral("SALDO DEVEDOR"), 25, Qt::AlignRight}});
    for (const Devedor& d : Devedores)
        r->Linha(Detalhe(d));
    r->Total(QStringLiteral("TOTAL GERAL"), AlinhaDireita(QStringLiteral("#,##0.00"), 12, Total()));
    return r;
}

void ImprimeOuVisualiza(const PageReport& relatorio, bool impressora, QWidget* parent)
{
    if (!impressora) {
        relatorio.Visualiza(parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    relatorio.Prepara(printer);
    if (!relatorio.Imprime(printer))
        Dialogs::Notice(QStringLiteral("    Erro ao tentar imprimir     "));
}
