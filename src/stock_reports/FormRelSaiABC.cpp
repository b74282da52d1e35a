/*
 * Two selection dialogs for sales-ranking reports over a date period. TFormRelSaiABC ranks the
 * products sold, for all waiters or for one picked from a combo filled from the VENDEDOR table.
 * TFormKitVend ranks kits and has no waiter filter. Both check the period, disable the print
 * button, query VendasRel through EmEspera inside Executa, preview the report with the period in
 * its heading, and accept only when Executa reports success.
 */
#include "stock_reports/FormRelSaiABC.h"

#include "foundation/Cadastro.h"
#include "platform/CursorEspera.h"
#include "foundation/Logon.h"
#include "platform/PageReport.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/FormSaiQuiABC.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TFormRelSaiABC::TFormRelSaiABC(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Produtos mais Vendidos"), QStringLiteral("Produtos mais Vendidos"), parent)
{
    campos->addRow(new QLabel(QStringLiteral("Relatório de Saida (produtos mais vendidos)"), this));
    Periodo(QStringLiteral("Periodo "), QStringLiteral("a"), &MaskEdit1, &MaskEdit2);
    ComboBox1 = new QComboBox(this);
    // The first entry parses to code 0, which Imprimir turns into no waiter filter.
    ComboBox1->addItem(QStringLiteral("00000  Todos"));
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Vendedor"),
                                     QStringLiteral("select CODIGO, NOME from VENDEDOR order by CODIGO"),
                                     QStringLiteral("open"));
    // Each entry is the code padded to 5 digits with zeros, then a space and the trimmed name; for
    // example, code 7 becomes 00007 followed by the name. Imprimir reads the first 5 characters
    // back as the code.
    while (q.next())
        ComboBox1->addItem(QStringLiteral("%1").arg(q.value(0).toLongLong(), 5, 10, QChar(u'0')) + u' '
                           + q.value(1).toString().trimmed());
    campos->addRow(QStringLiteral("Garçon"), ComboBox1);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterCadeia({MaskEdit1, MaskEdit2, BitBtnImprimir});
    ReabilitaAoEntrar({MaskEdit1, MaskEdit2});
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormRelSaiABC::Imprimir);
}

void TFormRelSaiABC::Imprimir()
{
    QDate de, ate;
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    BitBtnImprimir->setEnabled(false);
    bool numero = false;
    // The first 5 characters of the selected entry are parsed as the waiter code.
    const qint64 w = ComboBox1->currentText().left(5).toLongLong(&numero);
    const std::optional<qint64> vendedor = numero && w != 0 ? std::optional<qint64>(w) : std::nullopt;
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = EmEspera([&] { return VendasRel::Ranking(*Logon, de, ate, vendedor); });
        ProgressBar1->setValue(100);
        // The heading shows the full combo text, name included, after the period.
        TFormSaiQuiABC(linhas, MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text()
                                   + QStringLiteral(" Garcon :") + ComboBox1->currentText())
            ->Visualiza(this);
    });
    if (ok)
        accept();
}

TFormKitVend::TFormKitVend(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Relatorio de Saida"), QStringLiteral("Relatório Saidas/Kits"), parent)
{
    campos->addRow(new QLabel(QStringLiteral("Relatório de Saida (produtos mais vendidos)"), this));
    Periodo(QStringLiteral("Periodo "), QStringLiteral("a"), &MaskEdit1, &MaskEdit2);
    Botoes(QStringLiteral("&Imprimir"), QStringLiteral("&Retorna"));
    Cadastro::EnterCadeia({MaskEdit1, MaskEdit2, BitBtnImprimir});
    ReabilitaAoEntrar({MaskEdit1, MaskEdit2});
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormKitVend::Imprimir);
}

// Follows the same flow as TFormRelSaiABC::Imprimir, but calls RankingKits with no waiter filter
// and previews through TFormKitVendQui.
void TFormKitVend::Imprimir()
{
    QDate de, ate;
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &de, &ate))
        return;
    BitBtnImprimir->setEnabled(false);
    const bool ok = CamposEstoque::Executa([&] {
        const auto linhas = EmEspera([&] { return VendasRel::RankingKits(*Logon, de, ate); });
        ProgressBar1->setValue(100);
        TFormKitVendQui(linhas, MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text())->Visualiza(this);
    });
    if (ok)
        accept();
}
