/*
 * Builds the product movement card dialog on SelecaoEstoque: a product code with a read-only name,
 * a date range, and Localizar to pick a product. Leaving the code field fills in the name.
 * Imprimir puts the code into six-digit form, reads the period, builds the card through
 * RelatoriosEstoque::Ficha and previews it with TFormFicQui.
 */
#include "stock_reports/FormFicMov2.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Movimentos.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormFicMov2::TFormFicMov2(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Ficha de Movimento"), QStringLiteral("Ficha de Movimento do Produto"), parent)
{
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(14);
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    Cadastro::Maiusculas(Edit1);
    campos->addRow(QStringLiteral("Codigo Produto"), Edit1);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Edit2->setToolTip(QStringLiteral("Nome do produto"));
    campos->addRow(QStringLiteral("Nome"), Edit2);
    Periodo(QStringLiteral("Periodo"), QStringLiteral("a"), &MaskEdit1, &MaskEdit2);
    MaskEdit1->setToolTip(QStringLiteral("Periodo para filtro de data"));
    MaskEdit2->setToolTip(MaskEdit1->toolTip());
    BitBtn1 = new QPushButton(QStringLiteral("&Localizar"), this);
    BitBtn1->setAutoDefault(false);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Sair"), {BitBtn1});
    BitBtnRetorna->setToolTip(QStringLiteral("Retorna ao menu Principal"));
    // Enter moves from the code to the start date, then the end date, then the print button.
    Cadastro::EnterCadeia({Edit1, MaskEdit1, MaskEdit2, BitBtnImprimir});
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFicMov2::BitBtn1Click);
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormFicMov2::Imprimir);
}

void TFormFicMov2::Edit1Exit()
{
    // A blank code skips the lookup and leaves the name as it was.
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (const std::optional<ProdutoEstoque> p = CamposEstoque::ProdutoDoCampo(Edit1))
        Edit2->setText(p->nome);
}

void TFormFicMov2::BitBtn1Click()
{
    const QString codigo = CamposEstoque::EscolheProduto(this);
    if (codigo.isEmpty())
        return;  // nothing chosen: the fields stay as they were
    CamposEstoque::Executa([&] {
        const std::optional<ProdutoEstoque> p = LeProdutoEstoque(*Logon, codigo);
        // If the chosen product is not read, both fields are cleared rather than kept.
        Edit1->setText(p ? p->codigo : QString());
        Edit2->setText(p ? p->nome : QString());
    });
    MaskEdit1->setFocus();
}

void TFormFicMov2::Imprimir()
{
    // The code is put into six-digit form before the period is checked, so the field shows that
    // form even when printing stops at the period.
    Edit1->setText(ProdutoCodigo::SeisDigitos(Edit1->text()));
    QDate de, ate;
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    CamposEstoque::Executa([&] {
        const RelatoriosEstoque::FichaMovimento f = RelatoriosEstoque::Ficha(*Logon, Edit1->text(), de, ate);
        // The name is read again for the six-digit code instead of taken from Edit2; when no
        // product is read, the header name is empty.
        const std::optional<ProdutoEstoque> p = LeProdutoEstoque(*Logon, Edit1->text());
        ProgressBar1->setValue(100);
        TFormFicQui(f, p ? p->nome : QString())->Visualiza(this);
    });
}
