/*
 * The "Tabela de Venda" dialog: a cost-centre list and two buttons. Imprimir reads the chosen
 * group, loads its products through RelatoriosEstoque::Produtos and previews the TFormVenQui page.
 * The dialog closes only when CamposEstoque::Executa reports success.
 */
#include "stock_reports/FormVenda.h"

#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QComboBox>
#include <QPushButton>

TFormVenda::TFormVenda(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Tabela de Venda"), QStringLiteral("Tabela de Venda"), parent)
{
    ComboBox1 = Grupos(QStringLiteral("Centro de Custo"), 4, QStringLiteral(" - "));
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    BitBtnRetorna->setToolTip(QStringLiteral("Retornar ao menu principal"));
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormVenda::Imprimir);
}

void TFormVenda::Imprimir()
{
    // The group is read from the list text with width 4, the same width the list was built with.
    const int grupo = RelatoriosEstoque::GrupoEscolhido(ComboBox1->currentText(), 4);
    const bool ok = CamposEstoque::Executa([&] {
        TFormVenQui(RelatoriosEstoque::Produtos(*Logon, grupo, true),
                    [](int c) {
                        // A group without a TIPOS row has no name; only a failed read is "undeclared".
                        try {
                            return RelatoriosEstoque::NomeGrupo(*Logon, c);
                        } catch (const SqlError&) {
                            return QStringLiteral("Nao Declarado");
                        }
                    })
            ->Visualiza(this);
    });
    // On failure the dialog stays open, so another group can be tried.
    if (ok)
        accept();
}
