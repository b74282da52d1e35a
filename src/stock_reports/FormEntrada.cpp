/*
 * Reads an optional invoice number and a date period, queries the stock entries and previews them
 * through TFormEntQui. Enter moves from the invoice field through both dates to the print button.
 * The dialog closes after a successful preview.
 */
#include "stock_reports/FormEntrada.h"

#include "foundation/Cadastro.h"
#include "platform/CursorEspera.h"
#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QLineEdit>
#include <QPushButton>

TFormEntrada::TFormEntrada(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Listagem de Entrada no estoque"), QStringLiteral("Listagem de Entrada no Estoque"),
                     parent)
{
    Edit1 = CampoComDica(QStringLiteral("Nota Fiscal N"), QStringLiteral("(p/todas nf, não informar)"));
    Periodo(QStringLiteral("Periodo de "), QStringLiteral("a"), &MaskEdit1, &MaskEdit2);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterCadeia({Edit1, MaskEdit1, MaskEdit2, BitBtnImprimir});
    ReabilitaAoEntrar({MaskEdit1, MaskEdit2});
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormEntrada::Imprimir);
}

void TFormEntrada::Imprimir()
{
    QDate de, ate;
    // Invalid dates stop here, before the button is disabled or any query is made.
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    BitBtnImprimir->setEnabled(false);
    // A value of 0 means all invoices, as the field hint says; the invoice line is then left out
    // of the header.
    const qint64 nota = NotaFiscal(Edit1);
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = EmEspera([&] { return RelatoriosEstoque::Entradas(*Logon, de, ate, nota); });
        ProgressBar1->setValue(100);
        const QString linhaNota = nota != 0 ? QStringLiteral("Nota fiscal n.") + Edit1->text() : QString();
        // The period text is taken from the fields as typed, not from the converted dates.
        TFormEntQui(linhas, MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text(), linhaNota)->Visualiza(this);
    });
    if (ok)
        accept();
}
