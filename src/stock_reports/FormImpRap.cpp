/*
 * Builds the quick stock position dialog on SelecaoEstoque with a group, cost or sale value, and
 * all products or only those in stock. Imprimir reads the lines with RelatoriosEstoque::Posicao,
 * builds the report with TFormRapQui and sends it to the output Imprime() picks. It then closes
 * the dialog.
 */
#include "stock_reports/FormImpRap.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

TFormImpRap::TFormImpRap(QWidget* parent)
    : SelecaoEstoque(QStringLiteral(".: Estoque Atual - Impressão Rapida :."), QStringLiteral("Posição atual do Estoque"),
                     parent)
{
    ComboBox1 = Grupos(QStringLiteral("Grupo / Família"), 4, QStringLiteral(" - "));
    Opcao(QStringLiteral("| Opção |"), 1);
    RadioGroup3 = new Cadastro::RadioGroup(QStringLiteral("| Usar valores |"),
                                           {QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda")}, 2, this);
    RadioGroup3->SetItemIndex(1);
    campos->addRow(RadioGroup3);
    RadioGroup4 = new Cadastro::RadioGroup(QStringLiteral("| Tipo de Relatório |"),
                                           {QStringLiteral("Todos os Prrodutos"), QStringLiteral("Somente com estoque")},
                                           2, this);
    RadioGroup4->SetItemIndex(1);
    campos->addRow(RadioGroup4);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    BitBtnRetorna->setToolTip(QStringLiteral("Retornar ao menu principal"));
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormImpRap::Imprimir);
}

void TFormImpRap::Imprimir()
{
    // The print button is disabled while the report is built, so it cannot be started a second
    // time meanwhile.
    BitBtnImprimir->setEnabled(false);
    // The group is taken from the combo's text, using the same 4 as the Grupos call above.
    const int grupo = RelatoriosEstoque::GrupoEscolhido(ComboBox1->currentText(), 4);
    const bool venda = RadioGroup3->ItemIndex() == 1;
    QList<RelatoriosEstoque::LinhaPosicao> linhas;
    // The stock is the stock card's: no product row is written by this report.
    if (!CamposEstoque::Executa([&] { linhas = RelatoriosEstoque::Posicao(*Logon, grupo, RadioGroup4->ItemIndex() == 1); }))
        return;
    ProgressBar1->setValue(100);
    CamposEstoque::Executa([&] {
        // Group names are looked up by code through the callback, each time TFormRapQui asks for
        // one.
        const auto r = TFormRapQui(linhas, venda, [](int c) { return RelatoriosEstoque::NomeGrupo(*Logon, c); });
        PaginasEstoque::Saida(*r, Imprime(), this);
    });
    BitBtnImprimir->setEnabled(true);
    // The dialog closes after the output whether or not building the report succeeded, since the
    // second Executa result is not checked.
    accept();
}
