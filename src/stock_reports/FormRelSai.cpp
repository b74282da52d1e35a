/*
 * Selection dialog for the stock-exit report, taking an optional invoice number, an optional
 * product code and a required date period. Imprimir checks the period and runs
 * RelatoriosEstoque::Saidas through EmEspera inside Executa, then previews TFormSaiQui with the
 * typed period as heading. The dialog closes only when Executa reports success.
 */
#include "stock_reports/FormRelSai.h"

#include "foundation/Cadastro.h"
#include "platform/CursorEspera.h"
#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QLineEdit>
#include <QPushButton>

TFormRelSai::TFormRelSai(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Relatorio de Saida"), QStringLiteral("Relatório de Saida do Estoque"), parent)
{
    Edit1 = CampoComDica(QStringLiteral("Nota Fiscal N"), QStringLiteral("(p/todas nf, não informar)"));
    Edit2 = CampoComDica(QStringLiteral("Cod Produto"), QStringLiteral("(p/todos Cod, não informar)"));
    Periodo(QStringLiteral("Periodo "), QStringLiteral("a"), &MaskEdit1, &MaskEdit2);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterCadeia({Edit1, Edit2, MaskEdit1, MaskEdit2, BitBtnImprimir});
    ReabilitaAoEntrar({MaskEdit1, MaskEdit2});
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormRelSai::Imprimir);
}

void TFormRelSai::Imprimir()
{
    QDate de, ate;
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    // The button is disabled before the run and is not re-enabled here, even when Executa fails.
    BitBtnImprimir->setEnabled(false);
    // Following the field's hint, a blank invoice number means all invoices.
    const qint64 nota = NotaFiscal(Edit1);
    // The trimmed product code is written back, so the field shows exactly the filter passed to
    // Saidas, where blank means all products.
    Edit2->setText(Edit2->text().trimmed());
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = EmEspera([&] { return RelatoriosEstoque::Saidas(*Logon, de, ate, nota, Edit2->text()); });
        ProgressBar1->setValue(100);
        TFormSaiQui(linhas, MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text())->Visualiza(this);
    });
    if (ok)
        accept();
}
