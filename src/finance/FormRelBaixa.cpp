/*
 * Lists the debtors. Imprimir reads them with Devedores, gives them and the company name to
 * TFormRelRBaiQui, and then either prints directly or previews, according to the Opção choice.
 */
#include "finance/FormRelBaixa.h"

#include "finance/FormRelRBaiQui.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormRelBaixa::TFormRelBaixa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Listagem de Débito :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Listagem de Debitos"), this));
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("Opção"),
                                           {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 2,
                                           this);
    // "Video/Impressora" is preselected, so the default path is the preview.
    RadioGroup1->SetItemIndex(1);
    lay->addWidget(RadioGroup1);
    ProgressBar1 = new QProgressBar(this);
    lay->addWidget(ProgressBar1);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelBaixa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRelBaixa::BitBtn1Click()
{
    // Disabled during the read so a second click cannot start another run. It is re-enabled on
    // error so the user can retry.
    BitBtn1->setEnabled(false);
    QList<Devedor> devedores;
    try {
        devedores = Devedores(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn1->setEnabled(true);
        return;
    }
    // The bar jumps straight to its maximum; it shows no steps in between.
    ProgressBar1->setValue(ProgressBar1->maximum());
    TFormRelRBaiQui rel(devedores);
    rel.QRLabelEmpresa = NomeEmpresa;
    // Index 0, "Impressora", makes the flag true and prints directly. Any other choice previews.
    // The report is built from the local rel and used within this call.
    ImprimeOuVisualiza(*rel.Relatorio(), RadioGroup1->ItemIndex() == 0, this);
    BitBtn1->setEnabled(true);
    // A run that succeeds always closes the dialog.
    accept();
}
