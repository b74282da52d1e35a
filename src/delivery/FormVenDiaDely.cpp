/*
 * Report window for the delivery sales of one chosen cash period. The constructor builds the form
 * and fills the period list. Imprime reads that period's sales and date, then either shows an A4
 * page or sends plain text to the printer.
 */
#include "delivery/FormVenDiaDely.h"

#include "delivery/FormVenDiaQuiDely.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QComboBox>
#include <QLabel>

TFormVenDiaDely::TFormVenDiaDely(QWidget* parent)
    : TRelatorioDelivery(QStringLiteral("Relatorio de venda por nota"), QStringLiteral("Relatório venda Delivery"),
                         QStringLiteral("Imprimir"), QStringLiteral("Retornar"), parent)
{
    Campo(QString(), new QLabel(QStringLiteral("Venda do Dia / Por nota"), this));
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Caixa Numero"), ComboBox1);
    AdicionaSaida();
    // A database failure while listing periods only shows an error, and the window still opens.
    try {
        PreencheCaixas(ComboBox1, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormVenDiaDely::Imprime()
{
    // Cleared first, so a failed read leaves no rows from an earlier report.
    Vendas.clear();
    const qint64 caixa = CaixaEscolhido(ComboBox1);
    QDate data;
    try {
        Vendas = VendasDelivery(*Logon, caixa);
        data = DataCaixa(*Logon, caixa);
    } catch (const SqlError&) {
        Dialogs::Notice(kErroAbrirArquivo);
        return;
    }
    // On A4 the rows go to the page report, headed by the period number; otherwise they become
    // text lines for the printer.
    if (PaginaA4()) {
        TFormVenDiaQuiDely rel(Vendas);
        rel.QRLabelPeriodo = QStringLiteral("Caixa de Numero.:") + QString::number(caixa);
        rel.Relatorio()->Visualiza(this);
        return;
    }
    TextoVendasDelivery(imptexto, Vendas, caixa, data);
    EnviaTexto(imptexto);
}
