/*
 * Product listing selection dialog: the user picks a group in the combo box, and Imprimir reads
 * the products of that group and shows them with TFormLGeral's page preview.
 */
#include "stock_reports/FormListGeral.h"

#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QComboBox>
#include <QPushButton>

TFormListGeral::TFormListGeral(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Listagem Geral dos Produtos"), QStringLiteral("Listagem de Produtos"), parent)
{
    // The 4 and " - " are also used by GrupoEscolhido below to read the group back from the chosen
    // text.
    ComboBox1 = Grupos(QStringLiteral("Grupo / Família"), 4, QStringLiteral(" - "));
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    BitBtnRetorna->setToolTip(QStringLiteral("Retornar ao menu principal"));
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormListGeral::Imprimir);
}

void TFormListGeral::Imprimir()
{
    const int grupo = RelatoriosEstoque::GrupoEscolhido(ComboBox1->currentText(), 4);
    // Reading and preview run inside CamposEstoque::Executa.
    CamposEstoque::Executa([&] { TFormLGeral(RelatoriosEstoque::Produtos(*Logon, grupo, false))->Visualiza(this); });
}
