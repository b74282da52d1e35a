/*
 * Dialog for the per-customer exits report. It reads a period, a customer from the list and a
 * price choice, builds the layout with TFormBalCliQui and fills it with Auditoria::SaidasCliente.
 */
#include "stock_reports/FormBalCli.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/FormEstFor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormBalCli::TFormBalCli(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Balancete por Cliente (Saida)"), parent, QStringLiteral("&Imprimir"),
                     QStringLiteral("&Retorna"))
{
    Campo(QString(), new QLabel(QStringLiteral("Balancete por Cliente "), this));
    PeriodoEstoque(*this, &MaskEdit1, &MaskEdit2);
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Clientes"), ComboBox1);
    try {
        // On SqlError the message is shown and the list stays empty.
        ComboBox1->addItems(Auditoria::Clientes(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    ComboBox1->setCurrentIndex(0);
    RadioGroup1 = new Cadastro::RadioGroup(
        QStringLiteral("| Selecione |"),
        {QStringLiteral("Valor Custo"), QStringLiteral("Valor Venda"), QStringLiteral("Valor C Medio")}, 1, this);
    RadioGroup1->SetItemIndex(0);
    Campo(QString(), RadioGroup1);
    // Enter in the customer list starts printing.
    EnterImprime(ComboBox1);
}

std::optional<BandReport> TFormBalCli::Monta()
{
    const auto ate = Data(MaskEdit2);
    const auto de = Data(MaskEdit1);
    if (!de || !ate)
        return std::nullopt;
    // The code is the item's text before its "-" ("000005  -  MARIA").
    const qint64 cliente = ComboBox1->currentText().section(u'-', 0, 0).trimmed().toLongLong();
    // The index is clamped to 0..2, so no selection (-1) uses cost. The same index picks the
    // column title and the Auditoria::Preco for the query: 0 is CUSTO, 1 is VALOR and 2 is MEDIO.
    const int escolha = qBound(0, RadioGroup1->ItemIndex(), 2);
    static const QString titulos[] = {QStringLiteral("CUSTO"), QStringLiteral("VALOR"), QStringLiteral("MEDIO")};
    BandReport r = TFormBalCliQui(ComboBox1->currentText(),
                                  QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text(),
                                  titulos[escolha]);
    r.dados = Auditoria::SaidasCliente(*Logon, *de, *ate, cliente, Auditoria::Preco(escolha));
    ProgressBar1->setValue(100);
    return r;
}

void TFormBalCli::Imprime()
{
    if (auto r = Monta())
        Mostra(std::move(*r));
}
