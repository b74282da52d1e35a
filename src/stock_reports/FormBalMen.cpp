/*
 * Monthly balance dialog. It reads a period and a group, has RelatoriosEstoque::Balancete compute
 * the lines, lays them out with TFormBal and sends the page to the output Imprime() names. The
 * dialog closes only when all of this succeeds.
 */
#include "stock_reports/FormBalMen.h"
#include "finance/RelatorioBase.h"
#include "platform/CursorEspera.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormBalMen::TFormBalMen(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Balancete Mensal"), QStringLiteral("Balança Mensal do Estoque"), parent)
{
    campos->addRow(new QLabel(QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), this));
    Periodo(QStringLiteral("Periodo"), QStringLiteral("a "), &MaskEdit1, &MaskEdit2);
    const QString dica = QStringLiteral("Informar o periodo em que o sistema deva\nGerar o balancete, pode ser de qualquer\nperiodo");
    MaskEdit1->setToolTip(dica);
    MaskEdit2->setToolTip(dica);
    // Imprimir reads the selected item back through GrupoEscolhido with the same 6.
    ComboBox1 = Grupos(QStringLiteral("Grupo / Família"), 6, QStringLiteral("-"));
    Opcao(QStringLiteral("Opção"), 1);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterCadeia({MaskEdit1, MaskEdit2, BitBtnImprimir});
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormBalMen::Imprimir);
}

void TFormBalMen::Imprimir()
{
    const std::optional<QDate> de = CamposEstoque::LeData(MaskEdit1), ate = CamposEstoque::LeData(MaskEdit2);
    // If either date fails to convert, a notice is shown and nothing runs. IntervaloDatas then
    // decides on the pair, with MaskEdit2 as the field concerned.
    if (!de || !ate) {
        Dialogs::Notice(QStringLiteral("      data informada errada...      "));
        return;
    }
    if (!IntervaloDatas(*de, *ate, MaskEdit2))
        return;
    const int grupo = RelatoriosEstoque::GrupoEscolhido(ComboBox1->currentText(), 6);
    // Query, layout and output share one Executa, so a failure in any of them leaves the dialog
    // open.
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = EmEspera([&] { return RelatoriosEstoque::Balancete(*Logon, *de, *ate, grupo); });
        ProgressBar1->setValue(100);
        // Group names are looked up through this callback, one class at a time, while the rows are
        // built.
        const auto r = TFormBal(linhas, [](int c) { return RelatoriosEstoque::NomeGrupo(*Logon, c); });
        PaginasEstoque::Saida(*r, Imprime(), this);
    });
    if (ok)
        accept();
}
