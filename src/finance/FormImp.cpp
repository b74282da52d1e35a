/*
 * Dialog that prints a cash-book account statement for a date range. The account list is filled at
 * construction. Imprimir checks the account and both dates, reads every entry of the account, and
 * has CalculaExtrato limit them to the range into TabExtrato. It then previews the statement
 * through TFormImpQui and closes. Any close asks Logon to close its tables.
 */
#include "finance/FormImp.h"
#include "finance/RelatorioBase.h"

#include "finance/FormImpQui.h"
#include "finance/PagarCampos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadastro;

TFormImp::TFormImp(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Imprimir Relatório do Caixa :."));
    auto* lay = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    MaskEdit1 = PagarCampos::CampoData(this);
    MaskEdit2 = PagarCampos::CampoData(this);
    periodo->addWidget(new QLabel(QStringLiteral("Periodo "), this));
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch(1);
    lay->addLayout(periodo);
    lay->addWidget(new QLabel(QStringLiteral("Selecione a Conta"), this));
    ListBox1 = new QListWidget(this);
    lay->addWidget(ListBox1, 1);
    BitBtn2 = new QPushButton(QStringLiteral("&2-Imprimir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&1-Retornar"), this);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn2, BitBtn1}));
    resize(440, 380);

    EnterCadeia({MaskEdit1, MaskEdit2, BitBtn2});
    connect(BitBtn2, &QPushButton::clicked, this, &TFormImp::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

void TFormImp::FormCreate()
{
    try {
        for (const LivroCaixa::Conta& c : LivroCaixa::Contas(*Logon)) {
            // The line shows five digits at least; the number itself travels with it.
            auto* item = new QListWidgetItem(PtBr::FormatFloat(u"00000", double(c.numero)) + QStringLiteral(" - ") + c.nome);
            // The account number travels in UserRole, so BitBtn2Click never parses the text.
            // Account 42 named CAIXA shows as "00042 - CAIXA".
            item->setData(Qt::UserRole, c.numero);
            ListBox1->addItem(item);
        }
    } catch (const SqlError& e) {
        // A failed read shows the error and leaves the list empty, and Imprimir then reports the
        // missing account.
        Dialogs::Error(e.Text());
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TFormImp::BitBtn2Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // No selection gives 0, which is refused below in the same way as an empty date.
    const qint64 conta = item ? item->data(Qt::UserRole).toLongLong() : 0;
    const auto de = PagarCampos::Data(MaskEdit1), ate = PagarCampos::Data(MaskEdit2);
    if (conta == 0 || !de || !ate) {
        Dialogs::Notice(QStringLiteral("   erro no preenchimento...      "));
        return;
    }
    // When IntervaloDatas refuses the range, nothing is read.
    if (!IntervaloDatas(*de, *ate, MaskEdit2))
        return;
    // The button is re-enabled only on error, because success closes the dialog.
    BitBtn2->setEnabled(false);
    try {
        TabExtrato = LivroCaixa::CalculaExtrato(LivroCaixa::Lancamentos(*Logon, conta), *de, *ate);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn2->setEnabled(true);
        return;
    }
    // The heading lines use the account's list text and the dates as typed.
    TFormImpQui::Visualiza(TabExtrato, QStringLiteral("CONTA : ") + item->text(),
                           QStringLiteral("PERIODO DE ") + MaskEdit1->text() + QStringLiteral(" A ") + MaskEdit2->text(),
                           this);
    close();
}

void TFormImp::FormClose()
{
    // The tables are closed only when a logon exists.
    if (Logon)
        Logon->FechaTabelas();
}

void TFormImp::closeEvent(QCloseEvent* e)
{
    // Both Retornar and the close after printing come through here, so the tables are closed
    // either way.
    FormClose();
    QDialog::closeEvent(e);
}
