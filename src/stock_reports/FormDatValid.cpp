/*
 * Asks for a check date, which defaults to today, and prints the rows that
 * RelatoriosEstoque::Vencidos returns for that date on the TFormDatValidQ page. The return button
 * is disabled while the query and output run, so the dialog cannot be closed mid-report. The
 * dialog closes itself only when CamposEstoque::Executa reports that the whole block succeeded.
 */
#include "stock_reports/FormDatValid.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormDatValid::TFormDatValid(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Relatório de Produto por data de validade"), QStringLiteral("Produtos por Validade"),
                     parent)
{
    MaskEdit1 = CamposEstoque::Data(this);
    MaskEdit1->setText(PtBr::FormatDate(Relogio::Hoje()));
    campos->addRow(QStringLiteral("Data para verificação"), MaskEdit1);
    Opcao(QStringLiteral("Opção"), -1);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retornar"));
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormDatValid::Imprimir);
}

void TFormDatValid::Imprimir()
{
    BitBtnRetorna->setEnabled(false);
    const bool ok = CamposEstoque::Executa([&] {
        // PtBr::ToDate converts the typed text; a failure inside this block makes Executa return
        // false, so the dialog stays open.
        const QDate data = PtBr::ToDate(MaskEdit1->text());
        const auto linhas = RelatoriosEstoque::Vencidos(*Logon, data);
        ProgressBar1->setValue(100);
        PaginasEstoque::Saida(*TFormDatValidQ(linhas), Imprime(), this);
    });
    // Re-enabled whether or not the report succeeded, so the user can still leave after an error.
    BitBtnRetorna->setEnabled(true);
    if (ok)
        accept();
}
