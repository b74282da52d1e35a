/*
 * Minimum-stock listing. It shows a date field that the query ignores and a cost-centre combo.
 * Imprimir takes the chosen group from the combo, fetches the EstoqueMinimo rows and previews them
 * through TFormMinQui. The print button is disabled while the report runs.
 */
#include "stock_reports/FormEstMin.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormEstMin::TFormEstMin(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Listagem de Estoque Minimo"), QStringLiteral("Estoque Minimo"), parent)
{
    MaskEdit1 = CamposEstoque::Data(this);
    campos->addRow(QStringLiteral("Data"), MaskEdit1);
    // The width of 4 and the " - " separator shape the combo text. GrupoEscolhido below must parse
    // it with the same width of 4.
    ComboBox1 = Grupos(QStringLiteral("Centro de Custo"), 4, QStringLiteral(" - "));
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterVai(MaskEdit1, BitBtnImprimir);
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormEstMin::Imprimir);
}

void TFormEstMin::Imprimir()
{
    BitBtnImprimir->setEnabled(false);
    const int grupo = RelatoriosEstoque::GrupoEscolhido(ComboBox1->currentText(), 4);
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = RelatoriosEstoque::EstoqueMinimo(*Logon, grupo);
        ProgressBar1->setValue(100);
        TFormMinQui(linhas)->Visualiza(this);
    });
    BitBtnImprimir->setEnabled(true);
    // The dialog closes only when the query and the preview succeeded.
    if (ok)
        accept();
}
